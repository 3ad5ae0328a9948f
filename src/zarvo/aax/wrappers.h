#pragma once

// The plug-in's handles on the host's objects. Each asks the host for every version of its interface that
// it knows, and forwards an operation to the version that defines it; when the host lacks that version,
// the operation answers its fallback and leaves its out-values alone. Wrappers are plain objects, used on
// the thread of their owner; they release what they hold when they go.

#include "zarvo/aax/hostref.h"
#include "zarvo/core/memory.h"

#include <array>
#include <vector>

namespace zarvo::aax {

/// The host's services, for the whole time between the library's startup and shutdown.
class AAX_VHostServices {
public:
    explicit AAX_VHostServices(IACFUnknown* host);

    AAX_Result Assert(const char* file, std::int32_t line, const char* note);
    AAX_Result Trace(std::int32_t priority, const char* message);
    AAX_Result StackTrace(std::int32_t tracePriority, std::int32_t stackPriority, const char* message);

private:
    HostRef<IACFHostServicesV1> v1_;
    HostRef<IACFHostServicesV2> v2_;
};

class AAX_VPropertyMap {
public:
    /// Null when there is no host object, or it makes no property maps.
    static Owned<AAX_VPropertyMap> Create(IACFUnknown* host);

    AAX_Result AddProperty(AAX_CTypeID id, std::int32_t value);
    bool GetProperty(AAX_CTypeID id, std::int32_t* value) const;
    AAX_Result RemoveProperty(AAX_CTypeID id);
    /// Hosts of the first two versions take the process procedure's pointers only this way, so they are
    /// kept here for a later registration.
    AAX_Result AddPointerProperty(AAX_CTypeID id, const void* value);
    /// The same for a name, such as a TI procedure's.
    AAX_Result AddPointerProperty(AAX_CTypeID id, const char* value);
    bool GetPointerProperty(AAX_CTypeID id, const void** value) const;
    AAX_Result AddPropertyWithIDArray(AAX_CTypeID id, const void* ids, std::uint32_t count);
    bool GetPropertyWithIDArray(AAX_CTypeID id, const void** ids, std::uint32_t* count) const;
    /// The newest version that the host gave.
    IACFUnknown* GetIUnknown() const;

    explicit AAX_VPropertyMap(HostRef<IACFPropertyMapV1> v1);

private:
    static constexpr AAX_CTypeID firstLocalPointer = 36, lastLocalPointer = 42;

    HostRef<IACFPropertyMapV1> v1_;
    HostRef<IACFPropertyMapV2> v2_;
    HostRef<IACFPropertyMapV3> v3_;
    std::array<const void*, lastLocalPointer - firstLocalPointer + 1> localPointers_{};
};

class AAX_VComponentDescriptor {
public:
    explicit AAX_VComponentDescriptor(IACFUnknown* host);

    AAX_Result Clear();
    AAX_Result AddAudioIn(AAX_CFieldIndex field);
    AAX_Result AddAudioOut(AAX_CFieldIndex field);
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field);
    AAX_Result AddSampleRate(AAX_CFieldIndex field);
    AAX_Result AddClock(AAX_CFieldIndex field);
    AAX_Result AddSideChainIn(AAX_CFieldIndex field);
    AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t bytes, std::uint32_t options);
    AAX_Result AddMIDINode(AAX_CFieldIndex field, std::int32_t nodeType, const char* name,
                           std::uint32_t channelMask);
    AAX_Result AddTemporaryData(AAX_CFieldIndex field, std::uint32_t bytesPerFrame);
    AAX_Result AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs, std::uint32_t count);
    AAX_Result AddDataInPort(AAX_CFieldIndex field, std::uint32_t packetSize, std::int32_t type);
    AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, std::int32_t stemFormat, const char* name);
    AAX_Result AddDmaInstance(AAX_CFieldIndex field, std::int32_t mode);
    AAX_Result AddReservedField(AAX_CFieldIndex field, std::uint32_t fieldType);
    /// Owned by this descriptor; null when the host makes no property maps.
    AAX_VPropertyMap* NewPropertyMap();
    /// A new map, owned by this descriptor, holding what `source` holds; null when the host makes none.
    AAX_VPropertyMap* DuplicatePropertyMap(const AAX_VPropertyMap& source);
    AAX_Result AddProcessProc_Native(AAX_CProcessProc process, AAX_VPropertyMap* properties,
                                     AAX_CInstanceInitProc init, AAX_CBackgroundProc background,
                                     AAX_CTypeID* processID);
    AAX_Result AddProcessProc_TI(const char* dllName, const char* processName, AAX_VPropertyMap* properties,
                                 const char* initName, const char* backgroundName, AAX_CTypeID* processID);
    /// Registers whatever procedures `properties` names, writing up to `count` process ids. Hosts before
    /// the third version take them one at a time, native and TI apart.
    AAX_Result AddProcessProc(AAX_VPropertyMap* properties, AAX_CTypeID* processIDs, std::int32_t count);

    IACFUnknown* GetIUnknown() const { return v1_.get(); }

private:
    /// A fresh map holding what `properties` holds between 10 and 401 but the plug-in ids and 54.
    AAX_VPropertyMap* copyForOneProcedure(const AAX_VPropertyMap& properties);
    /// A fresh map holding the properties of `source` between 10 and 401 for which `keep` is true.
    template <class Keep>
    AAX_VPropertyMap* copyProperties(const AAX_VPropertyMap& source, Keep keep);

    HostRef<IACFUnknown> host_;
    HostRef<IACFComponentDescriptorV1> v1_;
    HostRef<IACFComponentDescriptorV2> v2_;
    HostRef<IACFComponentDescriptorV3> v3_;
    std::vector<Owned<AAX_VPropertyMap>> propertyMaps_;
};

class AAX_VEffectDescriptor {
public:
    explicit AAX_VEffectDescriptor(IACFUnknown* host);

    /// Owned by this descriptor.
    AAX_VComponentDescriptor* NewComponentDescriptor();
    AAX_Result AddComponent(AAX_VComponentDescriptor* component);
    AAX_Result AddName(const char* name);
    AAX_Result AddCategory(std::uint32_t categoryBits);
    AAX_Result AddProcPtr(void* proc, AAX_CTypeID procID);
    AAX_Result AddCategoryBypassParameter(std::uint32_t categoryBits, AAX_CParamID id);
    AAX_Result SetProperties(AAX_VPropertyMap* properties);
    AAX_Result AddResourceInfo(AAX_CTypeID type, const char* info);
    AAX_Result AddControlMIDINode(AAX_CTypeID id, std::int32_t nodeType, const char* name,
                                  std::uint32_t channelMask);
    AAX_Result AddMeterDescription(AAX_CTypeID id, const char* name, AAX_VPropertyMap* properties);
    /// Owned by this descriptor; null when the host makes no property maps.
    AAX_VPropertyMap* NewPropertyMap();

    IACFUnknown* GetIUnknown() const { return v1_.get(); }

private:
    HostRef<IACFUnknown> host_;
    HostRef<IACFEffectDescriptorV1> v1_;
    HostRef<IACFEffectDescriptorV2> v2_;
    std::vector<Owned<AAX_VComponentDescriptor>> components_;
    std::vector<Owned<AAX_VPropertyMap>> propertyMaps_;
};

/// What registration fills. It owns every descriptor made through it.
class AAX_VCollection {
public:
    explicit AAX_VCollection(IACFUnknown* host);

    AAX_VEffectDescriptor* NewDescriptor();
    AAX_Result AddEffect(const char* effectID, AAX_VEffectDescriptor* descriptor);
    AAX_Result SetManufacturerName(const char* name);
    AAX_Result AddPackageName(const char* name);
    AAX_Result SetPackageVersion(std::uint32_t version);
    AAX_Result SetProperties(AAX_VPropertyMap* properties);
    /// Owned by this collection; null when the host makes no property maps.
    AAX_VPropertyMap* NewPropertyMap();

    /// The host's collection, or null.
    IACFUnknown* GetIUnknown() const { return v1_.get(); }

private:
    HostRef<IACFUnknown> host_;
    HostRef<IACFCollectionV1> v1_;
    std::vector<Owned<AAX_VEffectDescriptor>> descriptors_;
    std::vector<Owned<AAX_VPropertyMap>> propertyMaps_;
};

class AAX_VController {
public:
    explicit AAX_VController(IACFUnknown* controller);

    /// These three fill their out-value only when they succeed.
    AAX_Result GetSampleRate(float* rate);
    AAX_Result GetInputStemFormat(std::uint32_t* format);
    AAX_Result GetOutputStemFormat(std::uint32_t* format);
    AAX_Result SetSignalLatency(std::int32_t samples);
    AAX_Result GetSignalLatency(std::int32_t* samples);
    AAX_Result GetEffectID(AAX_IString* id);
    AAX_Result GetHostName(AAX_IString* name);
    AAX_Result GetPlugInTargetPlatform(std::int64_t* platform);
    AAX_Result GetIsAudioSuite(AAX_CBoolean* isAudioSuite);
    AAX_Result GetCycleCount(AAX_CFieldIndex field, std::int32_t* cycles);
    AAX_Result SetCycleCount(const AAX_CFieldIndex* fields, std::int32_t count);
    AAX_Result GetTODLocation(std::int64_t* location);
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* payload, std::uint32_t size);
    AAX_Result SendNotification(AAX_CTypeID type, const void* data, std::uint32_t size);
    AAX_Result SendNotification(AAX_CTypeID type);
    AAX_Result GetCurrentMeterValue(AAX_CTypeID meter, float* value);
    AAX_Result GetMeterPeakValue(AAX_CTypeID meter, float* value);
    AAX_Result ClearMeterPeakValue(AAX_CTypeID meter);
    AAX_Result GetMeterClipped(AAX_CTypeID meter, AAX_CBoolean* clipped);
    AAX_Result ClearMeterClipped(AAX_CTypeID meter);
    AAX_Result GetMeterCount(std::uint32_t* count);
    AAX_Result GetNextMIDIPacket(AAX_CFieldIndex* port, AAX_CMidiPacket* packet);
    AAX_Result GetHybridSignalLatency(std::int32_t* samples);
    AAX_Result GetCurrentAutomationTimestamp(std::uint32_t* timestamp);

private:
    HostRef<IACFControllerV1> v1_;
    HostRef<IACFControllerV2> v2_;
    HostRef<IACFControllerV3> v3_;
    HostRef<IACFComponentFactory> factory_;
};

class AAX_VTransport {
public:
    explicit AAX_VTransport(IACFUnknown* host);

    AAX_Result GetCurrentTempo(double* bpm);
    AAX_Result IsTransportPlaying(bool* isPlaying);
    AAX_Result GetCurrentNativeSampleLocation(std::int64_t* sample);
    AAX_Result GetCurrentMeter(std::int32_t* numerator, std::int32_t* denominator);
    AAX_Result IsMetronomeEnabled(std::int32_t* isEnabled);
    AAX_Result GetCurrentTickPosition(std::int64_t* ticks);
    AAX_Result GetCurrentLoopPosition(bool* looping, std::int64_t* startTick, std::int64_t* endTick);
    AAX_Result GetCustomTickPosition(std::int64_t* ticks, std::int64_t sampleLocation);
    AAX_Result GetBarBeatPosition(std::int32_t* bars, std::int32_t* beats, std::int64_t* displayTicks,
                                  std::int64_t sampleLocation);
    AAX_Result GetTicksPerQuarter(std::uint32_t* ticks);
    AAX_Result GetCurrentTicksPerBeat(std::uint32_t* ticks);
    AAX_Result GetTimelineSelectionStartPosition(std::int64_t* sampleLocation);
    AAX_Result GetTimeCodeInfo(std::int32_t* format, std::int32_t* offset);
    AAX_Result GetFeetFramesInfo(std::int32_t* format, std::int64_t* offset);

private:
    HostRef<IACFTransportV1> v1_;
    HostRef<IACFTransportV2> v2_;
};

class AAX_VViewContainer {
public:
    explicit AAX_VViewContainer(IACFUnknown* container);

    std::int32_t GetType();
    /// The host's native view, or null.
    void* GetPtr();
    AAX_Result GetModifiers(std::uint32_t* modifiers);
    /// Without the host's interface there is nobody to resize the view, and the caller must not think so.
    AAX_Result SetViewSize(AAX_Point& size);
    AAX_Result HandleParameterMouseDown(AAX_CParamID id, std::uint32_t modifiers);
    AAX_Result HandleParameterMouseDrag(AAX_CParamID id, std::uint32_t modifiers);
    AAX_Result HandleParameterMouseUp(AAX_CParamID id, std::uint32_t modifiers);
    AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID* ids, std::uint32_t count,
                                                 std::uint32_t modifiers);
    AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID* ids, std::uint32_t count,
                                                 std::uint32_t modifiers);
    AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID* ids, std::uint32_t count,
                                               std::uint32_t modifiers);

private:
    HostRef<IACFViewContainerV1> v1_;
    HostRef<IACFViewContainerV2> v2_;
};

class AAX_VAutomationDelegate {
public:
    explicit AAX_VAutomationDelegate(IACFUnknown* host);

    AAX_Result RegisterParameter(AAX_CParamID id);
    AAX_Result UnregisterParameter(AAX_CParamID id);
    AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized);
    AAX_Result PostCurrentValue(AAX_CParamID id, double normalized);
    AAX_Result PostTouchRequest(AAX_CParamID id);
    AAX_Result PostReleaseRequest(AAX_CParamID id);
    AAX_Result GetTouchState(AAX_CParamID id, AAX_CBoolean* touched);

private:
    HostRef<IACFAutomationDelegateV1> v1_;
};

} // namespace zarvo::aax
