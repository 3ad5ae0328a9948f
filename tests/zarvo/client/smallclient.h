/*
 * A minimal client that records what the base class hands to it, so that tests can check slicing,
 * MIDI, parameters and state. The constructor calls build(), and processAudio then logs each slice
 * and answers its MIDI.
 */
#pragma once

#include "zarvo/client/client.h"

/// Three parameters, two presets and one byte of extra state. It echoes MIDI ten frames later.
class SmallClient : public zarvo::Client {
public:
    struct Slice {
        // Just the address is kept, so a test checks where a slice begins and not its samples.
        const float* input;
        int frames;
        std::int64_t position;
        bool operator==(const Slice&) const = default;
    };

    // build() runs here because the overrides below cannot be reached from a base constructor. By
    // then sliceFrames_ and extra are set.
    explicit SmallClient(int sliceFrames = 128) : sliceFrames_(sliceFrames) { build(); }

    std::uint8_t extra = 7;
    int maxFrames = 0;
    std::vector<Slice> slices;

    int maxFramesInProcess() const override { return sliceFrames_; }
    void saveState(zarvo::Vec<std::uint8_t>& state) override { state.pushBack(extra); }
    bool loadState(zarvo::Bytes state) override {
        // Any other size is refused and leaves extra as it was.
        if (state.size() == 1)
            extra = state[0];
        return state.size() == 1;
    }

private:
    zarvo::PluginInfo buildPluginInfo() override {
        return {
            .pluginUniqueID = "Smal", .publicVersion = {1, 2, 3}, .receivesMIDI = true, .sendsMIDI = true};
    }
    std::vector<zarvo::LegalIO> buildLegalIO() override { return {{1, 1}}; }

    std::vector<zarvo::Owned<zarvo::Parameter>> buildParameters() override {
        std::vector<zarvo::Owned<zarvo::Parameter>> parameters;
        parameters.push_back(zarvo::mallocNew<zarvo::LinearFloatParameter>(0, "Drive", "dB", -6, 6, 0));
        parameters.push_back(
            zarvo::mallocNew<zarvo::LogFloatParameterEx>(1, "Decay", "%", 10, 4000, 10, 1.4, 0));
        parameters.push_back(zarvo::mallocNew<zarvo::BoolParameter>(2, "Enabled", true));
        return parameters;
    }

    std::vector<zarvo::Preset> buildPresets() override {
        auto presets = Client::buildPresets();
        presets.push_back(makeDefaultPreset());
        // One value for three parameters, so that tests can see the others take their defaults.
        presets[1].values = {1.0f};
        return presets;
    }

    void reset(double, int frames, int, int) override { maxFrames = frames; }

    void processAudio(std::span<const float* const> inputs, std::span<float* const>, int frames,
                      zarvo::TimeInfo time) override {
        slices.push_back({inputs[0], frames, time.timeInSamples});
        for (zarvo::MidiMessage message : incomingMIDI()) {
            // The offset may now lie past the slice or the block; the base class has to carry it
            // over.
            message.offset += 10;
            sendMIDIMessage(message);
        }
    }

    int sliceFrames_;
};
