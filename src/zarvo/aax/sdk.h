/*
 * Declares the binary boundary between the library and an AAX host: interfaces, plain records,
 * identifiers and result codes. An interface's declaration order is its table of operations and a
 * record's field order is its memory layout, so both sides must be built on the same order.
 * Reference-counted objects are reached by a 16-byte identifier, through QueryInterface on one
 * already held or through the component factory for a new one. Description runs from component
 * descriptors into effect descriptors into the collection; afterwards the host calls the effect
 * parameters and the GUI object.
 */
#pragma once

// What the AAX host's SDK decides and this system can only guess.
//
// None of this has been checked against the SDK: there is none here. The exports, the property ids, the
// order of the description, the chunk and the preset blobs are fixed elsewhere and are right; what this
// file holds is not. The identifier values, the order of every interface's operations (but for the
// effect GUI's), the host string, the MIDI packet and stream and the render record are stand-ins, written
// so that one owner of the SDK can put the published ones here and change no other file.
//
// As in every binary interface: never reorder the operations or fields of one that is right, and give no
// interface a virtual destructor.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarvo {
class Client;
}

namespace zarvo::aax {

using AAX_Result = std::int32_t;
using AAX_CBoolean = std::uint8_t;
using AAX_CTypeID = std::uint32_t;
using AAX_CFieldIndex = std::uint32_t;
using AAX_CParamID = const char*;

/// 16 bytes, compared byte for byte.
using acfUID = std::array<std::uint8_t, 16>;

/// A stand-in identifier, made from the name it has in the SDK. Guessed: replace by the published bytes.
constexpr acfUID guessedUID(std::string_view name) {
    acfUID id{};
    // The running value follows the 64-bit FNV-1a scheme: xor a byte in, then multiply, with
    // overflow wrapping modulo 2^64. For the constants below the whole computation is done at
    // compile time.
    std::uint64_t hash = 0xCBF29CE484222325u;
    // Thirty-two rounds for sixteen bytes, so each byte of the result is written twice: byte 3 in
    // rounds 3 and 19. A name is read up to its 32nd character and no further; the longest used
    // below, AAXCompID_AAXComponentDescriptor, has exactly 32. Longer names that differ only after
    // that point would get the same identifier.
    for (unsigned i = 0; i < 2 * id.size(); ++i) {
        // Past the end of the name the round number is mixed in instead. For the 15 characters of
        // IID_IACFUnknown, rounds 0 to 14 take the name and rounds 15 to 31 take the values 15 to
        // 31.
        hash = (hash ^ std::uint8_t(i < name.size() ? name[i] : i)) * 0x100000001B3u;
        id[i % id.size()] ^= std::uint8_t(hash >> 32);
    }
    return id;
}

// The interfaces and components that the system asks the host for. All guessed.
inline constexpr acfUID IID_IACFUnknown = guessedUID("IID_IACFUnknown");
inline constexpr acfUID IID_IACFPluginDefinition = guessedUID("IID_IACFPluginDefinition");
inline constexpr acfUID IID_IACFComponentFactory = guessedUID("IID_IACFComponentFactory");
// An AAXCompID names a kind of object to create, an IID the interface to talk to it through.
// CreateInstance takes one of each, and swapping them still compiles because both are acfUID.
inline constexpr acfUID AAXCompID_HostServices = guessedUID("AAXCompID_HostServices");
inline constexpr acfUID AAXCompID_AAXCollection = guessedUID("AAXCompID_AAXCollection");
inline constexpr acfUID AAXCompID_AAXEffectDescriptor = guessedUID("AAXCompID_AAXEffectDescriptor");
inline constexpr acfUID AAXCompID_AAXComponentDescriptor = guessedUID("AAXCompID_AAXComponentDescriptor");
inline constexpr acfUID AAXCompID_AAXPropertyMap = guessedUID("AAXCompID_AAXPropertyMap");
inline constexpr acfUID IID_IAAXHostServicesV1 = guessedUID("IID_IAAXHostServicesV1");
// Each version of an interface has an identifier of its own, so support for a later one is found
// by asking for it, not by reading a version number.
inline constexpr acfUID IID_IAAXHostServicesV2 = guessedUID("IID_IAAXHostServicesV2");
inline constexpr acfUID IID_IAAXCollectionV1 = guessedUID("IID_IAAXCollectionV1");
inline constexpr acfUID IID_IAAXEffectDescriptorV1 = guessedUID("IID_IAAXEffectDescriptorV1");
inline constexpr acfUID IID_IAAXEffectDescriptorV2 = guessedUID("IID_IAAXEffectDescriptorV2");
inline constexpr acfUID IID_IAAXComponentDescriptorV1 = guessedUID("IID_IAAXComponentDescriptorV1");
inline constexpr acfUID IID_IAAXComponentDescriptorV2 = guessedUID("IID_IAAXComponentDescriptorV2");
inline constexpr acfUID IID_IAAXComponentDescriptorV3 = guessedUID("IID_IAAXComponentDescriptorV3");
inline constexpr acfUID IID_IAAXPropertyMapV1 = guessedUID("IID_IAAXPropertyMapV1");
inline constexpr acfUID IID_IAAXPropertyMapV2 = guessedUID("IID_IAAXPropertyMapV2");
inline constexpr acfUID IID_IAAXPropertyMapV3 = guessedUID("IID_IAAXPropertyMapV3");
inline constexpr acfUID IID_IAAXControllerV1 = guessedUID("IID_IAAXControllerV1");
inline constexpr acfUID IID_IAAXControllerV2 = guessedUID("IID_IAAXControllerV2");
inline constexpr acfUID IID_IAAXControllerV3 = guessedUID("IID_IAAXControllerV3");
inline constexpr acfUID IID_IAAXTransportV1 = guessedUID("IID_IAAXTransportV1");
inline constexpr acfUID IID_IAAXTransportV2 = guessedUID("IID_IAAXTransportV2");
inline constexpr acfUID IID_IAAXViewContainerV1 = guessedUID("IID_IAAXViewContainerV1");
inline constexpr acfUID IID_IAAXViewContainerV2 = guessedUID("IID_IAAXViewContainerV2");
inline constexpr acfUID IID_IAAXAutomationDelegateV1 = guessedUID("IID_IAAXAutomationDelegateV1");
inline constexpr acfUID IID_IAAXEffectParametersV1 = guessedUID("IID_IAAXEffectParametersV1");
inline constexpr acfUID IID_IAAXEffectParametersV2 = guessedUID("IID_IAAXEffectParametersV2");
inline constexpr acfUID IID_IAAXEffectParametersV3 = guessedUID("IID_IAAXEffectParametersV3");
inline constexpr acfUID IID_IAAXEffectGUIV1 = guessedUID("IID_IAAXEffectGUIV1");

/// The system's own interface, which the host never asks for. Not a guess.
inline constexpr acfUID myIID_IAAXClient = {0xD5, 0xC1, 0x9A, 0x47, 0x95, 0x6B, 0x65, 0x43,
                                            0xB2, 0xAD, 0x0F, 0xC8, 0x05, 0x9C, 0x17, 0x7E};

// Results that the system relies on. These are fixed, not guessed.
inline constexpr AAX_Result AAX_SUCCESS = 0;
// The unsigned literal lies above the signed 32-bit range; the cast gives the negative value with
// the same bits, -2147483644.
inline constexpr AAX_Result ACF_E_NOINTERFACE = AAX_Result(0x80000004);
inline constexpr AAX_Result AAX_ERROR_INVALID_PARAMETER_ID = -20001;
inline constexpr AAX_Result AAX_ERROR_INVALID_STRING_CONVERSION = -20002;
inline constexpr AAX_Result AAX_ERROR_NULL_OBJECT = -20004;
inline constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_INDEX = -20006;
inline constexpr AAX_Result AAX_ERROR_INVALID_CHUNK_ID = -20007;
inline constexpr AAX_Result AAX_ERROR_UNIMPLEMENTED = -20009;
inline constexpr AAX_Result AAX_ERROR_INVALID_PARAMETER_INDEX = -20010;
inline constexpr AAX_Result AAX_ERROR_NOT_INITIALIZED = -20011;

/// The root of every object that crosses the boundary.
struct IACFUnknown {
    /// On success the caller owns one reference to `*out`; otherwise `*out` is null.
    virtual AAX_Result QueryInterface(const acfUID& iid, void** out) = 0;
    // Each AddRef needs one Release. With no virtual destructor, an object has to end itself in
    // its last Release and must not be deleted through this pointer. The root's three operations
    // take slots 0 to 2 in each derived interface.
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;
};

struct IACFComponentFactory : IACFUnknown {
    virtual AAX_Result CreateInstance(const acfUID& component, IACFUnknown* outer, const acfUID& iid,
                                      void** out) = 0;
};

/// A text that the host owns. Guessed: in the SDK this is a class of the plug-in's side.
struct AAX_IString {
    // This type has no base, so there is no count by which a callee could keep the text alive: use
    // it during the call and copy what is needed later.
    virtual std::uint32_t Length() const = 0;
    virtual std::uint32_t MaxLength() const = 0;
    virtual const char* Get() const = 0;
    virtual void Set(const char* text) = 0;
};

/// Height first. Fixed.
struct AAX_Point {
    // An initialiser list follows the declared order: AAX_Point{200, 300} is 200 high and 300
    // wide.
    float vert = 0, horz = 0;
};

// Here the width comes before the height, the reverse of AAX_Point, so a size must be carried over
// by field name and not by position.
struct AAX_Rect {
    float top = 0, left = 0, width = 0, height = 0;
};

/// The host's record of one chunk; the data start at byte 56 and run for `fSize` bytes. Fixed.
struct AAX_SPlugInChunk {
    // Counts the data alone: a chunk with fSize 100 takes 156 bytes. Do not use sizeof for the
    // header, because the one declared data byte and the padding after it make it 60.
    std::int32_t fSize;
    std::int32_t fVersion;
    std::uint32_t fManufacturerID;
    std::uint32_t fProductID;
    std::uint32_t fPlugInID;
    std::uint32_t fChunkID;
    std::uint8_t fName[32];
    std::uint8_t fData[1];
};
// Six 4-byte fields make 24 bytes and the name adds 32, which gives 56. The build stops if a field
// is added, widened or removed so that the data shift.
static_assert(offsetof(AAX_SPlugInChunk, fData) == 56);

// MIDI, guessed.
struct AAX_CMidiPacket {
    std::uint32_t mTimestamp;
    std::uint32_t mLength;
    std::uint8_t mData[4];
    AAX_CBoolean mIsImmediate;
};

struct AAX_CMidiStream {
    std::uint32_t mBufferSize;
    AAX_CMidiPacket* mBuffer;
};

// Not derived from IACFUnknown, so GetNodeBuffer is the first slot. Adding that base would push
// both operations three slots down, and each call would land on the wrong one.
struct AAX_IMIDINode {
    virtual AAX_CMidiStream* GetNodeBuffer() = 0;
    virtual AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) = 0;
};

/// The per-instance render record, one pointer per field in the order that the description declares
/// them. Guessed: the SDK lays the record out from the field declarations.
struct AAX_SZArvoRenderInfo {
    // On a 64-bit build field n is the pointer at byte 8 * n, and n is the number passed to the
    // component descriptor as AAX_CFieldIndex. Inserting or removing a field moves those after it,
    // so the description has to change together with this record.
    float** inputs;               // field 0
    float** outputs;              // field 1
    std::int32_t* bufferLength;   // field 2
    AAX_IMIDINode* inputMIDI;     // field 3, private data when the plug-in takes no MIDI
    AAX_IMIDINode* outputMIDI;    // field 4, likewise
    void* reserved5;              // field 5
    AAX_IMIDINode* transportNode; // field 6
    void** client;                // field 7: the 8 bytes that hold the instance's `AAXClient`
    void* reserved8;              // field 8
};

// Callbacks handed to the host. Guessed signatures.
using AAX_CProcessProc = void (*)(AAX_SZArvoRenderInfo* const instancesBegin[], const void* instancesEnd);
using AAX_CreateObjectProc = IACFUnknown* (*)();
using AAX_CInstanceInitProc = AAX_Result (*)(const void*, const void*, std::int32_t);
using AAX_CBackgroundProc = AAX_Result (*)();

/// The pointer properties of a process procedure's registration, 36 to 42. Which is which is guessed.
enum AAX_ProcessPointerProperty : AAX_CTypeID {
    // The values run without gaps from 36 to 42. The wrappers rely on that: they loop from the
    // first to the last and subtract the first to index an array of seven. The enumeration is
    // unscoped, so its names convert to AAX_CTypeID and can take part in that arithmetic.
    nativeRenderProc = 36,
    nativeInitProc,
    nativeBackgroundProc,
    // From here on the pointers are to text, while the three before are to functions. A property
    // map holds both kinds as void pointers, so the id alone tells a reader which cast is right.
    tiDLLName,
    tiRenderName,
    tiInitName,
    tiBackgroundName,
};

// The host's interfaces, each version extending the one before. Operation order guessed throughout.

struct IACFHostServicesV1 : IACFUnknown {
    virtual AAX_Result Assert(const char* file, std::int32_t line, const char* note) = 0;
    virtual AAX_Result Trace(std::int32_t priority, const char* message) = 0;
};

// Deriving from version 1 keeps its operations in their slots and puts StackTrace after them, in
// slot 5. A version 2 pointer can therefore be used where version 1 is expected, but not the
// reverse.
struct IACFHostServicesV2 : IACFHostServicesV1 {
    virtual AAX_Result StackTrace(std::int32_t tracePriority, std::int32_t stackPriority,
                                  const char* message) = 0;
};

// The lookups return AAX_CBoolean, where non-zero means found; the changes return AAX_Result,
// where zero means success. A test written for one kind reads the other backwards.
struct IACFPropertyMapV1 : IACFUnknown {
    virtual AAX_CBoolean GetProperty(AAX_CTypeID id, std::int32_t* value) = 0;
    virtual AAX_Result AddProperty(AAX_CTypeID id, std::int32_t value) = 0;
    virtual AAX_Result RemoveProperty(AAX_CTypeID id) = 0;
};

struct IACFPropertyMapV2 : IACFPropertyMapV1 {
    virtual AAX_Result AddPropertyWithIDArray(AAX_CTypeID id, const void* ids, std::uint32_t count) = 0;
    virtual AAX_CBoolean GetPropertyWithIDArray(AAX_CTypeID id, const void** ids, std::uint32_t* count) = 0;
};

struct IACFPropertyMapV3 : IACFPropertyMapV2 {
    virtual AAX_CBoolean GetPointerProperty(AAX_CTypeID id, const void** value) = 0;
    // The text form is chosen for a char pointer and this one for other object pointers. A bare
    // nullptr fits both equally and does not compile, and a function pointer needs an explicit
    // cast first.
    virtual AAX_Result AddPointerProperty(AAX_CTypeID id, const void* value) = 0;
    virtual AAX_Result AddPointerProperty(AAX_CTypeID id, const char* value) = 0;
};

// Each field operation takes the index that the field has in the render record: bufferLength, for
// example, is field 2, so AddAudioBufferLength has to be given 2.
struct IACFComponentDescriptorV1 : IACFUnknown {
    virtual AAX_Result Clear() = 0;
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddSampleRate(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddClock(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddSideChainIn(AAX_CFieldIndex field) = 0;
    virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, std::int32_t nodeType, const char* name,
                                   std::uint32_t channelMask) = 0;
    // `bytes` is the size of the block that the record's pointer leads to, not of the pointer in
    // the record. For the client field both happen to be 8 on a 64-bit build.
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t bytes, std::uint32_t options) = 0;
    // `properties` has to be the host's own object, not the library's wrapper around it, which is
    // why the wrappers pass the result of GetIUnknown. `processID` is written by the call.
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc process, IACFUnknown* properties,
                                             AAX_CInstanceInitProc init, AAX_CBackgroundProc background,
                                             AAX_CTypeID* processID) = 0;
    virtual AAX_Result AddProcessProc_TI(const char* dllName, const char* processName,
                                         IACFUnknown* properties, const char* initName,
                                         const char* backgroundName, AAX_CTypeID* processID) = 0;
    virtual AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs, std::uint32_t count) = 0;
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, std::uint32_t packetSize, std::int32_t type) = 0;
    virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, std::int32_t stemFormat, const char* name) = 0;
    virtual AAX_Result AddDmaInstance(AAX_CFieldIndex field, std::int32_t mode) = 0;
    virtual AAX_Result AddReservedField(AAX_CFieldIndex field, std::uint32_t fieldType) = 0;
};

struct IACFComponentDescriptorV2 : IACFComponentDescriptorV1 {
    virtual AAX_Result AddTemporaryData(AAX_CFieldIndex field, std::uint32_t bytesPerFrame) = 0;
};

// Takes no procedure as an argument: procedures and their names travel in the property map under
// ids 36 to 42. One call can so stand for several registrations, and `processIDs` is an array with
// room for `count` entries.
struct IACFComponentDescriptorV3 : IACFComponentDescriptorV2 {
    virtual AAX_Result AddProcessProc(IACFUnknown* properties, AAX_CTypeID* processIDs,
                                      std::int32_t count) = 0;
};

struct IACFEffectDescriptorV1 : IACFUnknown {
    virtual AAX_Result AddComponent(IACFUnknown* component) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(std::uint32_t categoryBits) = 0;
    virtual AAX_Result AddCategoryBypassParameter(std::uint32_t categoryBits, AAX_CParamID id) = 0;
    virtual AAX_Result AddProcPtr(void* proc, AAX_CTypeID procID) = 0;
    virtual AAX_Result SetProperties(IACFUnknown* properties) = 0;
    virtual AAX_Result AddResourceInfo(AAX_CTypeID type, const char* info) = 0;
    virtual AAX_Result AddMeterDescription(AAX_CTypeID id, const char* name, IACFUnknown* properties) = 0;
};

struct IACFEffectDescriptorV2 : IACFEffectDescriptorV1 {
    virtual AAX_Result AddControlMIDINode(AAX_CTypeID id, std::int32_t nodeType, const char* name,
                                          std::uint32_t channelMask) = 0;
};

struct IACFCollectionV1 : IACFUnknown {
    virtual AAX_Result AddEffect(const char* effectID, IACFUnknown* descriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* name) = 0;
    virtual AAX_Result AddPackageName(const char* name) = 0;
    virtual AAX_Result SetPackageVersion(std::uint32_t version) = 0;
    virtual AAX_Result SetProperties(IACFUnknown* properties) = 0;
};

// Answers come back through the pointers and the return value tells only whether the call worked,
// so give the target a usable value beforehand or leave it alone after a failure.
struct IACFControllerV1 : IACFUnknown {
    virtual AAX_Result GetEffectID(AAX_IString* id) = 0;
    virtual AAX_Result GetSampleRate(float* rate) = 0;
    virtual AAX_Result GetInputStemFormat(std::uint32_t* format) = 0;
    virtual AAX_Result GetOutputStemFormat(std::uint32_t* format) = 0;
    virtual AAX_Result GetSignalLatency(std::int32_t* samples) = 0;
    virtual AAX_Result SetSignalLatency(std::int32_t samples) = 0;
    virtual AAX_Result GetCycleCount(AAX_CFieldIndex field, std::int32_t* cycles) = 0;
    virtual AAX_Result SetCycleCount(const AAX_CFieldIndex* fields, std::int32_t count) = 0;
    virtual AAX_Result GetTODLocation(std::int64_t* location) = 0;
    virtual AAX_Result PostPacket(AAX_CFieldIndex field, const void* payload, std::uint32_t size) = 0;
    virtual AAX_Result SendNotification(AAX_CTypeID type, const void* data, std::uint32_t size) = 0;
    virtual AAX_Result SendNotification(AAX_CTypeID type) = 0;
    virtual AAX_Result GetCurrentMeterValue(AAX_CTypeID meter, float* value) = 0;
    virtual AAX_Result GetMeterPeakValue(AAX_CTypeID meter, float* value) = 0;
    virtual AAX_Result ClearMeterPeakValue(AAX_CTypeID meter) = 0;
    virtual AAX_Result GetMeterClipped(AAX_CTypeID meter, AAX_CBoolean* clipped) = 0;
    virtual AAX_Result ClearMeterClipped(AAX_CTypeID meter) = 0;
    virtual AAX_Result GetMeterCount(std::uint32_t* count) = 0;
    virtual AAX_Result GetNextMIDIPacket(AAX_CFieldIndex* port, AAX_CMidiPacket* packet) = 0;
};

// The nineteen operations of version 1 and the three of the root fill slots 0 to 21, so these
// begin at 22. One added to version 1 would move them and those of version 3.
struct IACFControllerV2 : IACFControllerV1 {
    virtual AAX_Result GetHybridSignalLatency(std::int32_t* samples) = 0;
    virtual AAX_Result GetCurrentAutomationTimestamp(std::uint32_t* timestamp) = 0;
    virtual AAX_Result GetHostName(AAX_IString* name) = 0;
};

struct IACFControllerV3 : IACFControllerV2 {
    virtual AAX_Result GetPlugInTargetPlatform(std::int64_t* platform) = 0;
    virtual AAX_Result GetIsAudioSuite(AAX_CBoolean* isAudioSuite) = 0;
};

struct IACFTransportV1 : IACFUnknown {
    virtual AAX_Result GetCurrentTempo(double* bpm) = 0;
    virtual AAX_Result GetCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) = 0;
    virtual AAX_Result IsTransportPlaying(AAX_CBoolean* isPlaying) = 0;
    virtual AAX_Result GetCurrentNativeSampleLocation(std::int64_t* sample) = 0;
    virtual AAX_Result GetCurrentTickPosition(std::int64_t* ticks) = 0;
    virtual AAX_Result GetCurrentLoopPosition(AAX_CBoolean* looping, std::int64_t* startTick,
                                              std::int64_t* endTick) = 0;
    virtual AAX_Result GetCustomTickPosition(std::int64_t* ticks, std::int64_t sampleLocation) = 0;
    virtual AAX_Result GetBarBeatPosition(std::int32_t* bars, std::int32_t* beats, std::int64_t* displayTicks,
                                          std::int64_t sampleLocation) = 0;
    virtual AAX_Result GetTicksPerQuarter(std::uint32_t* ticks) = 0;
    virtual AAX_Result GetCurrentTicksPerBeat(std::uint32_t* ticks) = 0;
};

struct IACFTransportV2 : IACFTransportV1 {
    virtual AAX_Result GetTimelineSelectionStartPosition(std::int64_t* sampleLocation) = 0;
    virtual AAX_Result GetTimeCodeInfo(std::int32_t* format, std::int32_t* offset) = 0;
    virtual AAX_Result GetFeetFramesInfo(std::int32_t* format, std::int64_t* offset) = 0;
    // The flag is a 32-bit integer here, not the one-byte AAX_CBoolean of IsTransportPlaying. A
    // byte variable passed with a cast would be overrun by three bytes.
    virtual AAX_Result IsMetronomeEnabled(std::int32_t* isEnabled) = 0;
};

struct IACFViewContainerV1 : IACFUnknown {
    // This and GetPtr return their answer directly and not a result code, so a comparison with
    // AAX_SUCCESS means nothing here.
    virtual std::int32_t GetType() = 0;
    virtual void* GetPtr() = 0;
    virtual AAX_Result GetModifiers(std::uint32_t* modifiers) = 0;
    // The size is a reference without const, so the host is free to change it; read it back rather
    // than assume the one asked for.
    virtual AAX_Result SetViewSize(AAX_Point& size) = 0;
    virtual AAX_Result HandleParameterMouseDown(AAX_CParamID id, std::uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseDrag(AAX_CParamID id, std::uint32_t modifiers) = 0;
    virtual AAX_Result HandleParameterMouseUp(AAX_CParamID id, std::uint32_t modifiers) = 0;
};

struct IACFViewContainerV2 : IACFViewContainerV1 {
    virtual AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID* ids, std::uint32_t count,
                                                         std::uint32_t modifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID* ids, std::uint32_t count,
                                                         std::uint32_t modifiers) = 0;
    virtual AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID* ids, std::uint32_t count,
                                                       std::uint32_t modifiers) = 0;
};

struct IACFAutomationDelegateV1 : IACFUnknown {
    virtual AAX_Result RegisterParameter(AAX_CParamID id) = 0;
    virtual AAX_Result UnregisterParameter(AAX_CParamID id) = 0;
    virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) = 0;
    virtual AAX_Result PostCurrentValue(AAX_CParamID id, double normalized) = 0;
    // Nothing in these signatures ties a release to its touch. The caller has to pair them, on
    // early exits as well.
    virtual AAX_Result PostTouchRequest(AAX_CParamID id) = 0;
    virtual AAX_Result PostReleaseRequest(AAX_CParamID id) = 0;
    virtual AAX_Result GetTouchState(AAX_CParamID id, AAX_CBoolean* touched) = 0;
};

// The plug-in's objects as the host sees them.

/// Operation order guessed.
struct AAX_IACFEffectParameters_V3 : IACFUnknown {
    // The controller arrives as the root interface, so IACFControllerV1 to V3 have to be asked for
    // through QueryInterface, and a reference has to be held if it is to be used after the call.
    virtual AAX_Result Initialize(IACFUnknown* controller) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, std::uint32_t size) = 0;

    // Enumeration goes by index, with the count from here and the ids from
    // GetParameterIDFromIndex; the value operations then take the text id.
    virtual AAX_Result GetNumberOfParameters(std::int32_t* count) = 0;
    virtual AAX_Result GetMasterBypassParameter(AAX_IString* id) = 0;
    virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, AAX_CBoolean* automatable) = 0;
    virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, std::int32_t* steps) = 0;
    virtual AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) = 0;
    virtual AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, std::int32_t length) = 0;
    virtual AAX_Result GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) = 0;
    virtual AAX_Result SetParameterDefaultNormalizedValue(AAX_CParamID id, double value) = 0;
    virtual AAX_Result GetParameterType(AAX_CParamID id, std::int32_t* type) = 0;
    virtual AAX_Result GetParameterOrientation(AAX_CParamID id, std::int32_t* orientation) = 0;
    virtual AAX_Result GetParameter(AAX_CParamID id, void** parameter) = 0;
    virtual AAX_Result GetParameterIndex(AAX_CParamID id, std::int32_t* index) = 0;
    virtual AAX_Result GetParameterIDFromIndex(std::int32_t index, AAX_IString* id) = 0;
    virtual AAX_Result GetParameterValueInfo(AAX_CParamID id, std::int32_t selector, std::int32_t* value) = 0;
    virtual AAX_Result GetParameterValueFromString(AAX_CParamID id, double* value,
                                                   const AAX_IString* text) = 0;
    virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                   std::int32_t maxLength) = 0;
    virtual AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text,
                                               std::int32_t maxLength) = 0;
    virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) = 0;
    virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double value) = 0;
    // `delta` is an offset, while `value` in the operation before is an absolute setting. Both are
    // doubles, so the compiler does not notice a mix-up.
    virtual AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) = 0;
    virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
    virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
    virtual AAX_Result UpdateParameterTouch(AAX_CParamID id, AAX_CBoolean touched) = 0;
    virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, std::int32_t source) = 0;
    virtual AAX_Result UpdateParameterNormalizedRelative(AAX_CParamID id, double delta) = 0;
    virtual AAX_Result GenerateCoefficients() = 0;
    virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) = 0;

    // Saving takes four steps: the number of chunks, the id for each index, the size for that id,
    // then the chunk itself.
    virtual AAX_Result GetNumberOfChunks(std::int32_t* count) = 0;
    virtual AAX_Result GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* id) = 0;
    virtual AAX_Result GetChunkSize(AAX_CTypeID id, std::uint32_t* size) = 0;
    // No capacity is passed, so the caller has to size the buffer from GetChunkSize, and whoever
    // fills it must keep to the size reported there.
    virtual AAX_Result GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) = 0;
    virtual AAX_Result CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) = 0;
    virtual AAX_Result GetNumberOfChanges(std::int32_t* count) = 0;

    virtual AAX_Result TimerWakeup() = 0;
    // One count serves both arrays: `out` needs room for as many floats as `values` holds.
    virtual AAX_Result GetCurveData(AAX_CTypeID type, const float* values, std::uint32_t count,
                                    float* out) = 0;
    virtual AAX_Result GetCustomData(AAX_CTypeID type, std::uint32_t size, void* data,
                                     std::uint32_t* written) = 0;
    virtual AAX_Result SetCustomData(AAX_CTypeID type, std::uint32_t size, const void* data) = 0;
    virtual AAX_Result DoMIDITransfers() = 0;
    virtual AAX_Result RenderAudio_Hybrid(void* info) = 0;
    // Takes a field index where the next operation takes a type id. Both are aliases of the same
    // unsigned type, so the compiler accepts either in either place.
    virtual AAX_Result UpdateMIDINodes(AAX_CFieldIndex field, AAX_CMidiPacket& packet) = 0;
    virtual AAX_Result UpdateControlMIDINodes(AAX_CTypeID id, AAX_CMidiPacket& packet) = 0;
    virtual AAX_Result GetCurveDataMeterIds(AAX_CTypeID type, std::uint32_t* x, std::uint32_t* y) = 0;
    virtual AAX_Result GetCurveDataDisplayRange(AAX_CTypeID type, float* xMin, float* xMax, float* yMin,
                                                float* yMax) = 0;
};

/// The order of these operations is fixed.
struct AAX_IACFEffectGUI : IACFUnknown {
    // Slots 3 to 5 look like the start of the effect parameters, yet the two interfaces are
    // unrelated and a pointer to one must not be cast to the other.
    virtual AAX_Result Initialize(IACFUnknown* controller) = 0;
    virtual AAX_Result Uninitialize() = 0;
    virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, std::uint32_t size) = 0;
    virtual AAX_Result SetViewContainer(IACFUnknown* container) = 0;
    virtual AAX_Result GetViewSize(AAX_Point* size) = 0;
    virtual AAX_Result Draw(AAX_Rect* area) = 0;
    virtual AAX_Result TimerWakeup() = 0;
    // Only the id is passed, so the new value has to be fetched from the effect parameters.
    virtual AAX_Result ParameterUpdated(AAX_CParamID id) = 0;
    virtual AAX_Result GetCustomLabel(AAX_CParamID id, AAX_IString* label) = 0;
    virtual AAX_Result SetControlHighlightInfo(AAX_CParamID id, AAX_CBoolean highlighted,
                                               std::int32_t colour) = 0;
};

class AAX_VViewContainer;

/// The effect parameters and two operations more, by which the GUI object reaches the instance. Private
/// to the library; no host asks for it.
struct IACFAAXClient : AAX_IACFEffectParameters_V3 {
    // These two come after the inherited operations, so the table up to here is the one that a
    // host expects of AAX_IACFEffectParameters_V3. The answer is a plain pointer without a result
    // code.
    virtual Client* getClient() = 0;
    virtual void setViewController(AAX_VViewContainer* viewContainer) = 0;
};

// The exports' signatures. Guessed, but for their names.
using PresetCallback = void (*)(const char* name, const std::uint8_t* blob, std::uint64_t length, void* user);

} // namespace zarvo::aax
