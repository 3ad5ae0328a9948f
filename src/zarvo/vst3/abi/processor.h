/*
 * Defines the structs and the interface through which a host drives processing. The host passes a
 * `ProcessSetup` before it processes, then one `ProcessData` for each block, which points to that
 * block's buses, parameter changes, events and transport. Host and plug-in are built separately
 * and read the same memory, so the order and types of the fields and the order of the virtual
 * methods must stay as they are.
 */
#pragma once

// How audio reaches an instance.

#include "zarvo/vst3/abi/component.h"
#include "zarvo/vst3/abi/events.h"

namespace zarvo::vst3 {

enum SampleSize : int32 { kSample32, kSample64 };
constexpr uint32 kInfiniteTail = 0xFFFFFFFF;

struct ProcessSetup {
    int32 processMode;
    SampleSize symbolicSampleSize;
    int32 maxSamplesPerBlock;
    double sampleRate;
};

struct AudioBusBuffers {
    int32 numChannels;
    std::uint64_t silenceFlags;
    // An array of `numChannels` pointers, one for each channel.
    float** channelBuffers32;
};

/// The transport.
struct ProcessContext {
    static constexpr uint32 kPlaying = 1 << 1;
    static constexpr uint32 kTempoValid = 1 << 10;

    uint32 state;
    double sampleRate;
    int64 projectTimeSamples, systemTime, continuousTimeSamples;
    double projectTimeMusic, barPositionMusic, cycleStartMusic, cycleEndMusic;
    double tempo;
    int32 timeSigNumerator, timeSigDenominator;
    uint32 chord;
    int32 smpteOffsetSubframes;
    uint32 framesPerSecond, frameRateFlags;
    int32 samplesToNextClock;
};
// Catches a field that is added, dropped or resized. The 8-byte fields force padding after `state`
// and at the end: 4 + 4 + 8 + 24 + 32 + 8 + 28 + 4 = 112.
static_assert(sizeof(ProcessContext) == 112);

/// Any of the pointers may be null.
struct ProcessData {
    int32 processMode;
    SampleSize symbolicSampleSize;
    int32 numSamples;
    int32 numInputs, numOutputs;
    AudioBusBuffers *inputs, *outputs;
    IParameterChanges *inputParameterChanges, *outputParameterChanges;
    IEventList *inputEvents, *outputEvents;
    ProcessContext* processContext;
};

/// Main thread, unless noted.
struct IAudioProcessor : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);

    virtual tresult setBusArrangements(const SpeakerArrangement* inputs, int32 numIns,
                                       const SpeakerArrangement* outputs, int32 numOuts) = 0;
    virtual tresult getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& speakers) = 0;
    virtual tresult canProcessSampleSize(SampleSize size) = 0;
    virtual uint32 getLatencySamples() = 0;
    virtual tresult setupProcessing(const ProcessSetup& setup) = 0;
    /// Any thread.
    virtual tresult setProcessing(TBool state) = 0;
    /// Audio thread. A block of no samples only delivers parameter changes.
    virtual tresult process(ProcessData& data) = 0;
    virtual uint32 getTailSamples() = 0;
};

} // namespace zarvo::vst3
