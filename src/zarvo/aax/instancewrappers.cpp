// The handles through which an instance reaches its host while it lives: controller, transport, view and
// automation.

#include "zarvo/aax/forwarding.h"
#include "zarvo/aax/wrappers.h"

namespace zarvo::aax {
namespace {

using wrapping::forward, wrapping::missing, wrapping::unimplemented;

} // namespace

// Each version is asked for on its own, so any of them may be absent. A null controller is allowed
// and leaves every reference empty; the methods then answer their fallbacks.
AAX_VController::AAX_VController(IACFUnknown* controller)
    : v1_(HostRef<IACFControllerV1>::query(controller, IID_IAAXControllerV1)),
      v2_(HostRef<IACFControllerV2>::query(controller, IID_IAAXControllerV2)),
      v3_(HostRef<IACFControllerV3>::query(controller, IID_IAAXControllerV3)),
      factory_(HostRef<IACFComponentFactory>::query(controller, IID_IACFComponentFactory)) {}

// Sets the pattern for most of what follows: `forward` runs the lambda before it returns, so
// capturing by reference is sound. When the interface is absent the output is not written, and the
// caller must look at the result before reading it.
AAX_Result AAX_VController::GetSampleRate(float* rate) {
    return forward(v1_, missing, [&](auto& host) { return host.GetSampleRate(rate); });
}

// Yields a stem format code and not a channel count: stereo is 0x00010002, as in `stemFormatOf`.
AAX_Result AAX_VController::GetInputStemFormat(std::uint32_t* format) {
    return forward(v1_, missing, [&](auto& host) { return host.GetInputStemFormat(format); });
}

AAX_Result AAX_VController::GetOutputStemFormat(std::uint32_t* format) {
    return forward(v1_, missing, [&](auto& host) { return host.GetOutputStemFormat(format); });
}

AAX_Result AAX_VController::SetSignalLatency(std::int32_t samples) {
    return forward(v1_, missing, [&](auto& host) { return host.SetSignalLatency(samples); });
}

// Asks the host afresh. Nothing is remembered from `SetSignalLatency`, so the answer need not be
// the value last sent.
AAX_Result AAX_VController::GetSignalLatency(std::int32_t* samples) {
    return forward(v1_, missing, [&](auto& host) { return host.GetSignalLatency(samples); });
}

// The text comes back through the caller's string object; no copy is kept here.
AAX_Result AAX_VController::GetEffectID(AAX_IString* id) {
    return forward(v1_, missing, [&](auto& host) { return host.GetEffectID(id); });
}

// The first of the calls that need a later version. A host without it answers `unimplemented`, and
// so does a missing controller, so only the version 1 methods tell an old host from an absent one.
AAX_Result AAX_VController::GetHostName(AAX_IString* name) {
    return forward(v2_, unimplemented, [&](auto& host) { return host.GetHostName(name); });
}

// Depends on version 3 alone; having version 2 does not help.
AAX_Result AAX_VController::GetPlugInTargetPlatform(std::int64_t* platform) {
    return forward(v3_, unimplemented, [&](auto& host) { return host.GetPlugInTargetPlatform(platform); });
}

// On an older host the flag stays as the caller set it, so it needs a starting value. It is the
// host's own boolean type, passed through without conversion.
AAX_Result AAX_VController::GetIsAudioSuite(AAX_CBoolean* isAudioSuite) {
    return forward(v3_, unimplemented, [&](auto& host) { return host.GetIsAudioSuite(isAudioSuite); });
}

AAX_Result AAX_VController::GetCycleCount(AAX_CFieldIndex field, std::int32_t* cycles) {
    return forward(v1_, missing, [&](auto& host) { return host.GetCycleCount(field, cycles); });
}

// Takes an array of `count` fields, where `GetCycleCount` takes a single one. Neither the pointer
// nor the count is checked here.
AAX_Result AAX_VController::SetCycleCount(const AAX_CFieldIndex* fields, std::int32_t count) {
    return forward(v1_, missing, [&](auto& host) { return host.SetCycleCount(fields, count); });
}

AAX_Result AAX_VController::GetTODLocation(std::int64_t* location) {
    return forward(v1_, missing, [&](auto& host) { return host.GetTODLocation(location); });
}

// `size` belongs to the memory at `payload`, which is handed on as it is: this wrapper neither
// copies nor queues it.
AAX_Result AAX_VController::PostPacket(AAX_CFieldIndex field, const void* payload, std::uint32_t size) {
    return forward(v1_, missing, [&](auto& host) { return host.PostPacket(field, payload, size); });
}

AAX_Result AAX_VController::SendNotification(AAX_CTypeID type, const void* data, std::uint32_t size) {
    return forward(v1_, missing, [&](auto& host) { return host.SendNotification(type, data, size); });
}

// Uses the host's own overload without data, and does not stand in for it with a null pointer and
// a size of 0.
AAX_Result AAX_VController::SendNotification(AAX_CTypeID type) {
    return forward(v1_, missing, [&](auto& host) { return host.SendNotification(type); });
}

AAX_Result AAX_VController::GetCurrentMeterValue(AAX_CTypeID meter, float* value) {
    return forward(v1_, missing, [&](auto& host) { return host.GetCurrentMeterValue(meter, value); });
}

// Separate from the current value: the peak is read here and cleared through
// `ClearMeterPeakValue`, and reading it does not call the clearing operation.
AAX_Result AAX_VController::GetMeterPeakValue(AAX_CTypeID meter, float* value) {
    return forward(v1_, missing, [&](auto& host) { return host.GetMeterPeakValue(meter, value); });
}

AAX_Result AAX_VController::ClearMeterPeakValue(AAX_CTypeID meter) {
    return forward(v1_, missing, [&](auto& host) { return host.ClearMeterPeakValue(meter); });
}

// Hands over the host's boolean unconverted, so test it against zero.
AAX_Result AAX_VController::GetMeterClipped(AAX_CTypeID meter, AAX_CBoolean* clipped) {
    return forward(v1_, missing, [&](auto& host) { return host.GetMeterClipped(meter, clipped); });
}

AAX_Result AAX_VController::ClearMeterClipped(AAX_CTypeID meter) {
    return forward(v1_, missing, [&](auto& host) { return host.ClearMeterClipped(meter); });
}

AAX_Result AAX_VController::GetMeterCount(std::uint32_t* count) {
    return forward(v1_, missing, [&](auto& host) { return host.GetMeterCount(count); });
}

// Fills two outputs, the port and the packet. Without a host neither is touched, so a loop that
// drains packets must end on the result and not on the packet's contents.
AAX_Result AAX_VController::GetNextMIDIPacket(AAX_CFieldIndex* port, AAX_CMidiPacket* packet) {
    return forward(v1_, missing, [&](auto& host) { return host.GetNextMIDIPacket(port, packet); });
}

// Needs version 2, unlike `GetSignalLatency`, so one can work on a host where the other answers
// `unimplemented`.
AAX_Result AAX_VController::GetHybridSignalLatency(std::int32_t* samples) {
    return forward(v2_, unimplemented, [&](auto& host) { return host.GetHybridSignalLatency(samples); });
}

AAX_Result AAX_VController::GetCurrentAutomationTimestamp(std::uint32_t* timestamp) {
    return forward(v2_, unimplemented,
                   [&](auto& host) { return host.GetCurrentAutomationTimestamp(timestamp); });
}

// Both the GUI and the effect parameters pass their controller here, so the transport interfaces
// are queried from that same object.
AAX_VTransport::AAX_VTransport(IACFUnknown* host)
    : v1_(HostRef<IACFTransportV1>::query(host, IID_IAAXTransportV1)),
      v2_(HostRef<IACFTransportV2>::query(host, IID_IAAXTransportV2)) {}

AAX_Result AAX_VTransport::GetCurrentTempo(double* bpm) {
    return forward(v1_, missing, [&](auto& host) { return host.GetCurrentTempo(bpm); });
}

// The host writes its own boolean type, which a `bool*` cannot receive, so a local takes the value
// first.
AAX_Result AAX_VTransport::IsTransportPlaying(bool* isPlaying) {
    return forward(v1_, missing, [&](auto& host) {
        AAX_CBoolean playing = 0;
        const AAX_Result result = host.IsTransportPlaying(&playing);
        // On failure the caller's flag keeps its old value. Any non-zero answer counts as playing.
        if (result == AAX_SUCCESS)
            *isPlaying = playing != 0;
        return result;
    });
}

AAX_Result AAX_VTransport::GetCurrentNativeSampleLocation(std::int64_t* sample) {
    return forward(v1_, missing, [&](auto& host) { return host.GetCurrentNativeSampleLocation(sample); });
}

// The two halves of the time signature come separately: 6/8 gives 6 and 8.
AAX_Result AAX_VTransport::GetCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) {
    return forward(v1_, missing, [&](auto& host) { return host.GetCurrentMeter(numerator, denominator); });
}

// An `std::int32_t` on both sides, so it needs no conversion, unlike `IsTransportPlaying`.
AAX_Result AAX_VTransport::IsMetronomeEnabled(std::int32_t* isEnabled) {
    return forward(v2_, unimplemented, [&](auto& host) { return host.IsMetronomeEnabled(isEnabled); });
}

AAX_Result AAX_VTransport::GetCurrentTickPosition(std::int64_t* ticks) {
    return forward(v1_, missing, [&](auto& host) { return host.GetCurrentTickPosition(ticks); });
}

// Only the flag is converted. The two tick pointers go straight to the host, so they can change
// even in a call that fails, while `looping` cannot.
AAX_Result AAX_VTransport::GetCurrentLoopPosition(bool* looping, std::int64_t* startTick,
                                                  std::int64_t* endTick) {
    return forward(v1_, missing, [&](auto& host) {
        AAX_CBoolean hostLooping = 0;
        const AAX_Result result = host.GetCurrentLoopPosition(&hostLooping, startTick, endTick);
        if (result == AAX_SUCCESS)
            *looping = hostLooping != 0;
        return result;
    });
}

// The output comes first and the position to convert second. It answers for the sample location
// given, not for the current one.
AAX_Result AAX_VTransport::GetCustomTickPosition(std::int64_t* ticks, std::int64_t sampleLocation) {
    return forward(v1_, missing,
                   [&](auto& host) { return host.GetCustomTickPosition(ticks, sampleLocation); });
}

// Three outputs, then the sample location by value, all filled in one call so that bar, beat and
// ticks belong to the same position.
AAX_Result AAX_VTransport::GetBarBeatPosition(std::int32_t* bars, std::int32_t* beats,
                                              std::int64_t* displayTicks, std::int64_t sampleLocation) {
    return forward(v1_, missing, [&](auto& host) {
        return host.GetBarBeatPosition(bars, beats, displayTicks, sampleLocation);
    });
}

AAX_Result AAX_VTransport::GetTicksPerQuarter(std::uint32_t* ticks) {
    return forward(v1_, missing, [&](auto& host) { return host.GetTicksPerQuarter(ticks); });
}

AAX_Result AAX_VTransport::GetCurrentTicksPerBeat(std::uint32_t* ticks) {
    return forward(v1_, missing, [&](auto& host) { return host.GetCurrentTicksPerBeat(ticks); });
}

// Comes from version 2, so an older host leaves `sampleLocation` unwritten.
AAX_Result AAX_VTransport::GetTimelineSelectionStartPosition(std::int64_t* sampleLocation) {
    return forward(v2_, unimplemented,
                   [&](auto& host) { return host.GetTimelineSelectionStartPosition(sampleLocation); });
}

AAX_Result AAX_VTransport::GetTimeCodeInfo(std::int32_t* format, std::int32_t* offset) {
    return forward(v2_, unimplemented, [&](auto& host) { return host.GetTimeCodeInfo(format, offset); });
}

// The offset is 64 bits wide here but 32 in `GetTimeCodeInfo`; the two cannot share a variable.
AAX_Result AAX_VTransport::GetFeetFramesInfo(std::int32_t* format, std::int64_t* offset) {
    return forward(v2_, unimplemented, [&](auto& host) { return host.GetFeetFramesInfo(format, offset); });
}

// `SetViewContainer` makes a new wrapper for each container it is given, so these references last
// as long as one opened view.
AAX_VViewContainer::AAX_VViewContainer(IACFUnknown* container)
    : v1_(HostRef<IACFViewContainerV1>::query(container, IID_IAAXViewContainerV1)),
      v2_(HostRef<IACFViewContainerV2>::query(container, IID_IAAXViewContainerV2)) {}

// Has no result code to report with, so 0 also stands for a container without version 1.
std::int32_t AAX_VViewContainer::GetType() {
    return v1_ ? v1_->GetType() : 0;
}

// Null when version 1 is absent; `AAXEffectGUI::CreateViewContainer` then does not open the
// editor.
void* AAX_VViewContainer::GetPtr() {
    return v1_ ? v1_->GetPtr() : nullptr;
}

// Although it uses version 1, it falls back to `unimplemented`, as the mouse calls below do, where
// `SetViewSize` answers `missing`. Code that compares error codes must allow for the difference.
AAX_Result AAX_VViewContainer::GetModifiers(std::uint32_t* modifiers) {
    return forward(v1_, unimplemented, [&](auto& host) { return host.GetModifiers(modifiers); });
}

AAX_Result AAX_VViewContainer::SetViewSize(AAX_Point& size) {
    return forward(v1_, missing, [&](auto& host) { return host.SetViewSize(size); });
}

// Down, drag and up are forwarded independently. No gesture state is kept here, so the caller is
// responsible for sending them in order.
AAX_Result AAX_VViewContainer::HandleParameterMouseDown(AAX_CParamID id, std::uint32_t modifiers) {
    return forward(v1_, unimplemented,
                   [&](auto& host) { return host.HandleParameterMouseDown(id, modifiers); });
}

AAX_Result AAX_VViewContainer::HandleParameterMouseDrag(AAX_CParamID id, std::uint32_t modifiers) {
    return forward(v1_, unimplemented,
                   [&](auto& host) { return host.HandleParameterMouseDrag(id, modifiers); });
}

AAX_Result AAX_VViewContainer::HandleParameterMouseUp(AAX_CParamID id, std::uint32_t modifiers) {
    return forward(v1_, unimplemented,
                   [&](auto& host) { return host.HandleParameterMouseUp(id, modifiers); });
}

// `ids` must hold `count` entries, and one set of modifiers covers them all. A host with only
// version 1 gets no series of single calls in its place: the answer is `unimplemented`, and the
// caller decides what to do.
AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDown(const AAX_CParamID* ids, std::uint32_t count,
                                                                 std::uint32_t modifiers) {
    return forward(v2_, unimplemented,
                   [&](auto& host) { return host.HandleMultipleParametersMouseDown(ids, count, modifiers); });
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseDrag(const AAX_CParamID* ids, std::uint32_t count,
                                                                 std::uint32_t modifiers) {
    return forward(v2_, unimplemented,
                   [&](auto& host) { return host.HandleMultipleParametersMouseDrag(ids, count, modifiers); });
}

AAX_Result AAX_VViewContainer::HandleMultipleParametersMouseUp(const AAX_CParamID* ids, std::uint32_t count,
                                                               std::uint32_t modifiers) {
    return forward(v2_, unimplemented,
                   [&](auto& host) { return host.HandleMultipleParametersMouseUp(ids, count, modifiers); });
}

// There is one version, so every method below answers `missing` without it. The wrapper itself
// still exists then, and `AAX_CEffectParameters::Uninitialize` goes by the wrapper when it decides
// whether to run `EffectUninit`.
AAX_VAutomationDelegate::AAX_VAutomationDelegate(IACFUnknown* host)
    : v1_(HostRef<IACFAutomationDelegateV1>::query(host, IID_IAAXAutomationDelegateV1)) {}

AAX_Result AAX_VAutomationDelegate::RegisterParameter(AAX_CParamID id) {
    return forward(v1_, missing, [&](auto& host) { return host.RegisterParameter(id); });
}

// Undoes `RegisterParameter` for one id. No list of registered ids is kept here, so destroying the
// wrapper does not unregister any.
AAX_Result AAX_VAutomationDelegate::UnregisterParameter(AAX_CParamID id) {
    return forward(v1_, missing, [&](auto& host) { return host.UnregisterParameter(id); });
}

// `normalized` is passed on unclamped, so the caller must bring the parameter's value into the
// normalized range first.
AAX_Result AAX_VAutomationDelegate::PostSetValueRequest(AAX_CParamID id, double normalized) {
    return forward(v1_, missing, [&](auto& host) { return host.PostSetValueRequest(id, normalized); });
}

// Takes the same arguments as `PostSetValueRequest` but reaches a different host operation: this
// one reports a value, the other requests one.
AAX_Result AAX_VAutomationDelegate::PostCurrentValue(AAX_CParamID id, double normalized) {
    return forward(v1_, missing, [&](auto& host) { return host.PostCurrentValue(id, normalized); });
}

// Pairs with `PostReleaseRequest`. The wrapper does not count touches, so the caller must balance
// them.
AAX_Result AAX_VAutomationDelegate::PostTouchRequest(AAX_CParamID id) {
    return forward(v1_, missing, [&](auto& host) { return host.PostTouchRequest(id); });
}

AAX_Result AAX_VAutomationDelegate::PostReleaseRequest(AAX_CParamID id) {
    return forward(v1_, missing, [&](auto& host) { return host.PostReleaseRequest(id); });
}

// Reads the state from the host, not from the touch and release requests posted through this
// object.
AAX_Result AAX_VAutomationDelegate::GetTouchState(AAX_CParamID id, AAX_CBoolean* touched) {
    return forward(v1_, missing, [&](auto& host) { return host.GetTouchState(id, touched); });
}

} // namespace zarvo::aax
