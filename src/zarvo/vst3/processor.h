#pragma once

#include "zarvo/client/channels.h"
#include "zarvo/vst3/abi/processor.h"
#include "zarvo/vst3/parameters.h"
#include "zarvo/vst3/ramps.h"

namespace zarvo::vst3 {

/// Turns the host's blocks into the client's slices, with automation applied between them.
/// Any block is safe: too long, before `setup`, or with channels missing or to spare.
class BlockProcessor {
public:
    /// What is assumed until the host names a rate.
    static constexpr float defaultSampleRate = 44100;

    BlockProcessor(Client& client, PublishedParameters& parameters);

    /// Any thread. These take effect at the next block.
    void setup(float sampleRate, int maxFrames);
    void requestReset() { resetRequested_ = true; }
    /// One host addresses automation by position in the parameter list, not by identifier.
    void setIndexAddressed(bool isIndexAddressed) { isIndexAddressed_ = isIndexAddressed; }

    /// Audio thread.
    void process(const ProcessData& data);

private:
    /// What the client is reset for.
    struct Conditions {
        float sampleRate = 0;
        int maxFrames = 0;
        LegalIO layout;

        bool operator==(const Conditions&) const = default;
    };

    void resetIfNeeded(LegalIO hostLayout);
    void updateTimeInfo(const ProcessContext* context);
    void receiveEvents(IEventList* events);
    void receiveAutomation(IParameterChanges* changes);
    std::optional<ParamID> targetOf(ParamID id) const;
    void applyAutomation(int slice);
    void setParamValue(ParamID id, double value);
    void processSlice(int frames);
    void passThrough(int frames);
    void sendEvents(IEventList* events);

    Client& client_;
    PublishedParameters& parameters_;

    std::atomic<float> sampleRate_{defaultSampleRate};
    std::atomic<int> maxFrames_{0};
    std::atomic<bool> resetRequested_{true};
    std::atomic<bool> isIndexAddressed_{false};

    Conditions conditions_;
    TimeInfo time_;
    SliceBuffers buffers_;
    Ramps ramps_;
};

} // namespace zarvo::vst3
