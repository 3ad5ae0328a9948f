/*
 * Supplies a client and an editor with predictable behaviour that keep a record of how a format
 * client treats them. A test has the client made through `create`, reaches it through `latest`,
 * and reads its lists afterwards. `reset` stores what was promised, and `processAudio` holds each
 * later call to it. The editor comes from `createGraphics` and is reached through `editor()`.
 */
#pragma once

// A client and an editor for the tests of format clients.

#include "zarvo/client/client.h"

#include <functional>
#include <gtest/gtest.h>

namespace zarvo {

/// An editor without a window, whose valid sizes are multiples of 100.
struct ProbeEditor final : IGraphics {
    void* parent = nullptr; ///< null while closed
    // When false, `openUI` answers null and the editor counts as closed.
    bool canOpen = true;
    int width = 400, height = 300;
    // Starts as a function that does nothing, since calling an empty `std::function` would throw.
    std::function<void()> whileClosing = [] {};

    void* openUI(void* window, void*, IClient*, GraphicsBackend) override {
        EXPECT_EQ(parent, nullptr) << "opened twice";
        return parent = canOpen ? window : nullptr;
    }
    void closeUI() override {
        // The callback runs while `parent` is still set, so it sees an open editor. Closing one
        // that is not open does not call it.
        if (parent)
            whileClosing();
        parent = nullptr;
    }
    void getGUISize(int& w, int& h) override { w = width, h = height; }
    // Differs from the present size on purpose of telling them apart: 800 by 600 against 400 by
    // 300 at the start.
    void getDesiredGUISize(int& w, int& h) override { w = 2 * width, h = 2 * height; }
    // Rounds down, so 450 by 370 becomes 400 by 300, and anything below 100 becomes 0.
    void getNearestValidSize(int& w, int& h) override { w -= w % 100, h -= h % 100; }
    void getMaxSmallerValidSize(int&, int&) override {}
    // Takes any size as it is; keeping to multiples of 100 is up to the caller.
    bool nativeWindowResize(int w, int h) override {
        width = w, height = h;
        return true;
    }
    bool isResizeable() override { return true; }
    bool isResizeableHorizontally() override { return true; }
    bool isResizeableVertically() override { return true; }
    bool isAspectRatioPreserved() override { return false; }
    std::array<int, 2> getPreservedAspectRatio() override { return {}; }
};

/// Writes down what it is given. Its outputs are its inputs, crossed and doubled, and it echoes MIDI.
class ProbeClient final : public Client {
public:
    struct Reset {
        double sampleRate;
        int maxFrames, inputs, outputs;
        bool operator==(const Reset&) const = default;
    };
    struct Slice {
        int frames;
        // The normalized value of parameter 0 during this slice, 0.25 at its default of 25 in 0 to
        // 100.
        double level;
        TimeInfo time;
    };

    /// The one that was made last, or null when that has been destroyed.
    static inline ProbeClient* latest = nullptr;

    // The choice is a template argument so that `create<true>` is a function without parameters,
    // usable as a plain factory pointer.
    template <bool midi>
    static Owned<Client> create() {
        return mallocNew<ProbeClient>(midi);
    }

    explicit ProbeClient(bool midi) : midi_(midi) {
        // Called here because virtual calls from the base's constructor would not reach the
        // overrides below. `midi_` is already set, which `buildPluginInfo` relies on.
        build();
        latest = this;
    }
    ~ProbeClient() override { latest = nullptr; }

    std::vector<Reset> resets;
    std::vector<Slice> slices;
    std::vector<MidiMessage> received;
    float tailSeconds = 0;

    // The cast holds because `createGraphics` makes nothing but a `ProbeEditor`.
    ProbeEditor* editor() const { return static_cast<ProbeEditor*>(graphics()); }

    // Ten milliseconds, so the count changes with the rate: 441 at 44100, 480 at 48000.
    int latencySamples(double sampleRate) const override { return int(sampleRate / 100); }
    float tailSizeInSeconds() const override { return tailSeconds; }
    // A host's block of 300 frames needs at least three calls to stay within this.
    int maxFramesInProcess() const override { return 128; }

private:
    PluginInfo buildPluginInfo() override {
        return {.vendorName = "A maker whose name goes on and on, for longer than any host has room for",
                .vendorUniqueID = "Makr",
                .pluginName = "Probe",
                .pluginUniqueID = "Prob",
                .publicVersion = {1, 2, 3},
                .hasGUI = true,
                .receivesMIDI = midi_,
                .sendsMIDI = midi_,
                .category = PluginCategory::pitchShift};
    }
    // One or two inputs, but two outputs in both cases, as `processAudio` demands.
    std::vector<LegalIO> buildLegalIO() override { return {{1, 2}, {2, 2}}; }
    Owned<IGraphics> createGraphics() override { return mallocNew<ProbeEditor>(); }

    std::vector<Owned<Parameter>> buildParameters() override {
        std::vector<Owned<Parameter>> parameters;
        // The first argument is the parameter's index and has to match its place in the list. The
        // presets give their values in the same order.
        parameters.push_back(mallocNew<LinearFloatParameter>(0, "Level", "%", 0, 100, 25));
        parameters.push_back(mallocNew<BoolParameter>(1, "Switch", false));
        parameters.back()->nonAutomatable();
        return parameters;
    }

    std::vector<Preset> buildPresets() override {
        // The base's presets stay in front, so the two added here follow them.
        std::vector<Preset> presets = Client::buildPresets();
        presets.push_back({"Half", {0.5f, 0}, {}});
        presets.push_back({"Full", {1, 1}, {}});
        return presets;
    }

    void reset(double sampleRate, int maxFrames, int inputs, int outputs) override {
        // Only the latest reset binds the calls that follow, while `resets` keeps them all.
        promised_ = resets.emplace_back(Reset{sampleRate, maxFrames, inputs, outputs});
    }

    void processAudio(std::span<const float* const> inputs, std::span<float* const> outputs, int frames,
                      TimeInfo time) override {
        // A failed assertion returns at once, so such a call leaves no slice and writes no output.
        ASSERT_TRUE(frames <= promised_.maxFrames && std::ssize(inputs) == promised_.inputs &&
                    outputs.size() == 2);
        slices.push_back({frames, param(0).getNormalized(), time});
        // The last input goes to the first output and the first input to the second: 0.1 and 0.3
        // come out as 0.6 and 0.2. With a single input both outputs carry it doubled.
        std::transform(inputs.back(), inputs.back() + frames, outputs[0], [](float x) { return 2 * x; });
        std::transform(inputs.front(), inputs.front() + frames, outputs[1], [](float x) { return 2 * x; });
        for (const MidiMessage message : incomingMIDI()) {
            received.push_back(message);
            sendMIDIMessage(message);
        }
    }

    bool midi_;
    Reset promised_{};
};

} // namespace zarvo
