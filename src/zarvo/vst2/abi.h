#pragma once

// The binary interface between a VST 2.4 host and a plug-in: the records that cross it and the numbers of
// the calls that this client answers or makes. Declared here from what hosts expect of a plug-in; only
// what is used is named. Every call runs on whatever thread the host chooses.

#include <cstddef>
#include <cstdint>

namespace zarvo::vst2 {

struct AEffect;

/// The host's function, through which the plug-in asks things of it.
using HostCallback = std::intptr_t (*)(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                       std::intptr_t value, void* ptr, float opt);

using DispatcherProc = std::intptr_t (*)(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                         std::intptr_t value, void* ptr, float opt);
using ProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs, std::int32_t frames);
using ProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs, std::int32_t frames);
using SetParameterProc = void (*)(AEffect* effect, std::int32_t index, float value);
using GetParameterProc = float (*)(AEffect* effect, std::int32_t index);

/// The record that the entry point hands to the host, which reaches the plug-in only through it.
struct AEffect {
    std::int32_t magic;
    DispatcherProc dispatcher;
    ProcessProc process; ///< adds to the outputs
    SetParameterProc setParameter;
    GetParameterProc getParameter;
    std::int32_t numPrograms, numParams, numInputs, numOutputs;
    std::int32_t flags;
    std::intptr_t reserved1, reserved2;
    std::int32_t initialDelay;
    std::int32_t realQualities, offQualities; // unused by hosts of this age
    float ioRatio;
    void* object; ///< the plug-in's own
    void* user;   ///< the host's own
    std::int32_t uniqueID;
    std::int32_t version;
    ProcessProc processReplacing;
    ProcessDoubleProc processDoubleReplacing;
    std::uint8_t future[56];
};

constexpr std::int32_t effectMagic = 'V' << 24 | 's' << 16 | 't' << 8 | 'P';

enum EffectFlags : std::int32_t {
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsCanDoubleReplacing = 1 << 12,
};

/// What the host asks of the plug-in, through `AEffect::dispatcher`.
enum EffectOpcode : std::int32_t {
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effIdentify = 22,
    effGetChunk = 23,
    effSetChunk = 24,
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetNumProgramCategories = 28,
    effGetProgramNameIndexed = 29,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetSpeakerArrangement = 42,
    effSetBypass = 44,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effCanDo = 51,
    effGetVstVersion = 58,
};

/// What the plug-in asks of the host, through its callback.
enum HostOpcode : std::int32_t {
    audioMasterAutomate = 0,
    audioMasterWantMidi = 6,
    audioMasterGetTime = 7,
    audioMasterProcessEvents = 8,
    audioMasterSizeWindow = 15,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterCanDo = 37,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

/// The sizes of the host's text buffers, terminating zero included.
enum TextSize : std::size_t {
    programNameSize = 24,
    paramLabelSize = 8,
    paramDisplaySize = 8,
    paramNameSize = 32, // hosts have room for more than the 8 they once promised
    effectNameSize = 32,
    vendorStringSize = 64,
    productStringSize = 64,
    pinLabelSize = 64,
};

struct VstTimeInfo {
    double samplePos, sampleRate, nanoSeconds, ppqPos, tempo, barStartPos, cycleStartPos, cycleEndPos;
    std::int32_t timeSigNumerator, timeSigDenominator, smpteOffset, smpteFrameRate, samplesToNextClock;
    std::int32_t flags;
};

enum TimeInfoFlags : std::int32_t {
    kVstTransportPlaying = 1 << 1,
    kVstTempoValid = 1 << 10,
};

struct VstEvent {
    std::int32_t type, byteSize, deltaFrames, flags;
    std::uint8_t data[16];
};

struct VstMidiEvent {
    std::int32_t type, byteSize, deltaFrames, flags, noteLength, noteOffset;
    std::uint8_t midiData[4];
    std::int8_t detune;
    std::uint8_t noteOffVelocity, reserved1, reserved2;
};

constexpr std::int32_t kVstMidiType = 1;

/// A list of events; the host allocates as many pointers as it has events.
struct VstEvents {
    std::int32_t numEvents;
    std::intptr_t reserved;
    VstEvent* events[2];
};

struct VstPinProperties {
    char label[pinLabelSize];
    std::int32_t flags, arrangementType;
    char shortLabel[8];
    std::uint8_t future[48];
};

enum PinFlags : std::int32_t {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
};

/// The head of a speaker arrangement; the speakers' own records follow it and are not read.
struct VstSpeakerArrangementHead {
    std::int32_t type, numChannels;
};

struct ERect {
    std::int16_t top, left, bottom, right;
};

static_assert(sizeof(VstMidiEvent) == 32 && sizeof(VstEvent) == 32 && sizeof(VstPinProperties) == 128);
static_assert(offsetof(AEffect, future) + sizeof(AEffect::future) == sizeof(AEffect));

} // namespace zarvo::vst2
