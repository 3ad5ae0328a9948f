#pragma once

// A stand-in for an AAX host, written from what the plug-in expects of one: it makes the objects that
// registration fills and writes down every call, hands instances a controller, a transport, an
// automation delegate and a view, and can withhold any version of any interface.

#include "zarvo/aax/sdk.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace standin {

using namespace zarvo::aax;

class Host;

/// A host object's reference count and its answers to `QueryInterface`. Objects start with one
/// reference, the creator's.
class Counted {
public:
    explicit Counted(Host& host) : host_(host) {}
    virtual ~Counted() = default;

    std::uint32_t addRef() { return ++refs_; }
    std::uint32_t release();
    /// Answers `iid` with `face` unless the host withholds it.
    bool answers(const acfUID& iid, const acfUID& offered, void* face, void** out);

    Host& host() const { return host_; }
    /// Notes that the plug-in reached an operation that it never calls of itself.
    AAX_Result reached(const char* operation);

private:
    Host& host_;
    std::atomic<std::uint32_t> refs_{1};
};

#define STANDIN_UNKNOWN                                                                                      \
    std::uint32_t AddRef() override {                                                                        \
        return addRef();                                                                                     \
    }                                                                                                        \
    std::uint32_t Release() override {                                                                       \
        return release();                                                                                    \
    }

/// A text of the host's.
struct HostString final : AAX_IString {
    std::string text;
    std::uint32_t Length() const override { return std::uint32_t(text.size()); }
    std::uint32_t MaxLength() const override { return 255; }
    const char* Get() const override { return text.c_str(); }
    void Set(const char* value) override { text = value ? value : ""; }
};

/// What one component of the description declared.
struct Component {
    std::vector<std::string> calls;
    std::vector<std::pair<AAX_CTypeID, std::int32_t>> properties;
    AAX_CProcessProc render = nullptr;
};

/// The host's root object, as the library's exports are given it, with its component factory.
class Host final : public IACFComponentFactory, public Counted {
public:
    Host() : Counted(*this) {}

    AAX_Result QueryInterface(const acfUID& iid, void** out) override;
    STANDIN_UNKNOWN
    AAX_Result CreateInstance(const acfUID& component, IACFUnknown* outer, const acfUID& iid,
                              void** out) override;

    /// Interface versions and components that this host does not know.
    std::set<acfUID> withheld;

    // What registration told.
    std::vector<std::string> calls;
    std::vector<Component> components;
    AAX_CreateObjectProc createEffect = nullptr, createGUI = nullptr;

    /// Operations that the plug-in offers but never calls, in the order that they reached this host.
    std::vector<std::string> reached;

    /// Host objects alive, the root not counted.
    std::atomic<int> liveObjects{0};
};

/// The host's side of one instance: its controller, which also answers as its transport and automation
/// delegate, and as the instance's effect parameters to the GUI object.
class Controller final : public IACFControllerV3,
                         public IACFTransportV2,
                         public IACFAutomationDelegateV1,
                         public Counted {
public:
    explicit Controller(Host& host) : Counted(host) {}

    AAX_Result QueryInterface(const acfUID& iid, void** out) override;
    STANDIN_UNKNOWN

    AAX_Result GetEffectID(AAX_IString* id) override;
    AAX_Result GetSampleRate(float* rate) override;
    AAX_Result GetInputStemFormat(std::uint32_t* format) override;
    AAX_Result GetOutputStemFormat(std::uint32_t* format) override;
    AAX_Result GetSignalLatency(std::int32_t* samples) override;
    AAX_Result SetSignalLatency(std::int32_t samples) override;
    AAX_Result GetHostName(AAX_IString* name) override;
    AAX_Result GetPlugInTargetPlatform(std::int64_t* platform) override;
    AAX_Result GetIsAudioSuite(AAX_CBoolean* isAudioSuite) override;
    AAX_Result GetCycleCount(AAX_CFieldIndex, std::int32_t*) override { return reached("GetCycleCount"); }
    AAX_Result SetCycleCount(const AAX_CFieldIndex*, std::int32_t) override {
        return reached("SetCycleCount");
    }
    AAX_Result GetTODLocation(std::int64_t*) override { return reached("GetTODLocation"); }
    AAX_Result PostPacket(AAX_CFieldIndex, const void*, std::uint32_t) override {
        return reached("PostPacket");
    }
    AAX_Result SendNotification(AAX_CTypeID, const void*, std::uint32_t) override {
        return reached("SendNotification with data");
    }
    AAX_Result SendNotification(AAX_CTypeID) override { return reached("SendNotification"); }
    AAX_Result GetCurrentMeterValue(AAX_CTypeID, float*) override { return reached("GetCurrentMeterValue"); }
    AAX_Result GetMeterPeakValue(AAX_CTypeID, float*) override { return reached("GetMeterPeakValue"); }
    AAX_Result ClearMeterPeakValue(AAX_CTypeID) override { return reached("ClearMeterPeakValue"); }
    AAX_Result GetMeterClipped(AAX_CTypeID, AAX_CBoolean*) override { return reached("GetMeterClipped"); }
    AAX_Result ClearMeterClipped(AAX_CTypeID) override { return reached("ClearMeterClipped"); }
    AAX_Result GetMeterCount(std::uint32_t*) override { return reached("GetMeterCount"); }
    AAX_Result GetNextMIDIPacket(AAX_CFieldIndex*, AAX_CMidiPacket*) override {
        return reached("GetNextMIDIPacket");
    }
    AAX_Result GetHybridSignalLatency(std::int32_t*) override { return reached("GetHybridSignalLatency"); }
    AAX_Result GetCurrentAutomationTimestamp(std::uint32_t*) override {
        return reached("GetCurrentAutomationTimestamp");
    }

    AAX_Result GetCurrentTempo(double* bpm) override;
    AAX_Result GetCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) override;
    AAX_Result IsTransportPlaying(AAX_CBoolean* isPlaying) override;
    AAX_Result GetCurrentNativeSampleLocation(std::int64_t* sample) override;
    AAX_Result IsMetronomeEnabled(std::int32_t* isEnabled) override;
    AAX_Result GetCurrentTickPosition(std::int64_t*) override { return reached("GetCurrentTickPosition"); }
    AAX_Result GetCurrentLoopPosition(AAX_CBoolean* looping, std::int64_t*, std::int64_t*) override {
        *looping = 1;
        return reached("GetCurrentLoopPosition");
    }
    AAX_Result GetCustomTickPosition(std::int64_t*, std::int64_t) override {
        return reached("GetCustomTickPosition");
    }
    AAX_Result GetBarBeatPosition(std::int32_t*, std::int32_t*, std::int64_t*, std::int64_t) override {
        return reached("GetBarBeatPosition");
    }
    AAX_Result GetTicksPerQuarter(std::uint32_t*) override { return reached("GetTicksPerQuarter"); }
    AAX_Result GetCurrentTicksPerBeat(std::uint32_t*) override { return reached("GetCurrentTicksPerBeat"); }
    AAX_Result GetTimelineSelectionStartPosition(std::int64_t*) override {
        return reached("GetTimelineSelectionStartPosition");
    }
    AAX_Result GetTimeCodeInfo(std::int32_t*, std::int32_t*) override { return reached("GetTimeCodeInfo"); }
    AAX_Result GetFeetFramesInfo(std::int32_t*, std::int64_t*) override {
        return reached("GetFeetFramesInfo");
    }

    AAX_Result RegisterParameter(AAX_CParamID id) override;
    AAX_Result UnregisterParameter(AAX_CParamID id) override;
    AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) override;
    AAX_Result PostCurrentValue(AAX_CParamID id, double normalized) override;
    AAX_Result PostTouchRequest(AAX_CParamID id) override;
    AAX_Result PostReleaseRequest(AAX_CParamID id) override;
    AAX_Result GetTouchState(AAX_CParamID id, AAX_CBoolean* touched) override;

    float sampleRate = 48000;
    int inputs = 2, outputs = 2;
    double tempo = 120;
    bool playing = false;
    std::int64_t samplePosition = 0;
    /// Not held: the test keeps the instance alive.
    IACFUnknown* effectParameters = nullptr;

    std::vector<std::int32_t> latencies;
    std::set<std::string> registered;
    /// "touch 3", "set 3 0.25", "release 3", in the order that they came.
    std::vector<std::string> automation;
    std::mutex automationMutex;
};

/// The host's window, as its native view.
class ViewContainer final : public IACFViewContainerV2, public Counted {
public:
    ViewContainer(Host& host, void* view) : Counted(host), view_(view) {}

    AAX_Result QueryInterface(const acfUID& iid, void** out) override;
    STANDIN_UNKNOWN

    std::int32_t GetType() override { return 1; }
    void* GetPtr() override { return view_; }
    AAX_Result GetModifiers(std::uint32_t* modifiers) override;
    AAX_Result SetViewSize(AAX_Point& size) override;
    AAX_Result HandleParameterMouseDown(AAX_CParamID, std::uint32_t) override {
        return reached("HandleParameterMouseDown");
    }
    AAX_Result HandleParameterMouseDrag(AAX_CParamID, std::uint32_t) override {
        return reached("HandleParameterMouseDrag");
    }
    AAX_Result HandleParameterMouseUp(AAX_CParamID, std::uint32_t) override {
        return reached("HandleParameterMouseUp");
    }
    AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID*, std::uint32_t, std::uint32_t) override;
    AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID*, std::uint32_t, std::uint32_t) override {
        return reached("HandleMultipleParametersMouseDrag");
    }
    AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID*, std::uint32_t, std::uint32_t) override {
        return reached("HandleMultipleParametersMouseUp");
    }

    std::vector<AAX_Point> sizesAsked;

private:
    void* view_;
};

/// A host's reference to one object that the plug-in made.
template <class Interface>
class Ref {
public:
    Ref() = default;
    Ref(IACFUnknown* object, const acfUID& iid) {
        void* out = nullptr;
        if (object && object->QueryInterface(iid, &out) == AAX_SUCCESS)
            pointer_ = static_cast<Interface*>(out);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { reset(); }
    void reset() {
        if (pointer_)
            std::exchange(pointer_, nullptr)->Release();
    }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

/// One instance as a host runs it: its effect parameters made and initialised, its render record
/// published, and audio rendered in blocks of the host's choosing.
class Instance {
public:
    /// The host's callbacks, from the description.
    Instance(Host& host, AAX_CreateObjectProc createEffect, AAX_CProcessProc render, int inputs, int outputs,
             float sampleRate = 48000);
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance();

    AAX_IACFEffectParameters_V3& effect() const { return *effect_.get(); }
    Controller& controller() const { return *controller_; }
    IACFUnknown* effectObject() const { return effect_.get(); }

    /// One block through the render callback. The channels are the host's, and as long as each other.
    void renderBlock(std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                     int start, int frames);
    /// The whole of `inputs`, in blocks of `blockFrames`.
    std::vector<std::vector<float>> render(std::vector<std::vector<float>> inputs, int blockFrames);

private:
    Controller* controller_;
    Ref<AAX_IACFEffectParameters_V3> effect_;
    AAX_CProcessProc render_;
    void* clientField_ = nullptr;
};

} // namespace standin
