/*
 * Checks what happens to sound, automation, transport and MIDI when a host processes a block.
 * Automation is queued on the hosted plug-in first and takes effect with the next process call,
 * even one of zero frames. The processor cuts a block into slices of at most 128 frames, or fewer
 * if the host announces a smaller maximum. The probe records each slice and reset it is given, and
 * the tests compare those records with values worked out by hand.
 */
#include "probe.h"
#include "support/allocations.h"

namespace zarvo::vst3 {
namespace {

using Channel = std::vector<float>;
using Resets = std::vector<ProbeClient::Reset>;

// Input and output share the same channel pointers, so the block is processed in place. Use extras
// to pass a transport context or event lists.
void processSilence(Hosted& plugin, int frames, ProcessData extras = {}) {
    host::Sound sound = host::Sound::silence(48000, 2, frames);
    std::vector<float*> channels = sound.pointersAt(0);
    plugin.process(channels, channels, frames, extras);
}

TEST(Process, SamplesAutomationAtEachSlice) {
    struct Case {
        std::vector<std::pair<int, double>> points;
        std::vector<double> atSlices;
        double after;
    };
    // Each slice takes the level at its first frame: 0, 128 and 256. A ramp to the first point
    // starts from the current value one frame before the block, so with 0.25 going to 1 at frame
    // 299, frame 128 is 129 / 300 of the way. Two points on one offset make a jump: in the last
    // case the level leaves 64 at 1 and is halfway to 0.5 at 128, hence 0.75. After the last point
    // the value holds.
    const Case cases[] = {
        {{{299, 1}}, {0.25 + 0.75 / 300, 0.25 + 0.75 * 129 / 300, 0.25 + 0.75 * 257 / 300}, 1},
        {{{0, 0.5}}, {0.5, 0.5, 0.5}, 0.5},
        {{{0, 0}, {64, 0}, {64, 1}, {192, 0.5}}, {0, 0.75, 0.5}, 0.5},
    };
    for (const Case& each : cases) {
        Hosted plugin;
        plugin.start();
        for (const auto& [offset, value] : each.points)
            plugin.automate(0, value, offset);
        processSilence(plugin, 300);

        ASSERT_EQ(plugin.probe.slices.size(), 3u);
        EXPECT_EQ(plugin.probe.slices[2].frames, 44);
        for (int slice = 0; slice < 3; ++slice)
            EXPECT_NEAR(plugin.probe.slices[slice].level, each.atSlices[slice], 1e-6);
        EXPECT_EQ(plugin.controller().getParamNormalized(0), each.after);
    }
}

TEST(Process, AnEmptyBlockDeliversSettingsAndDisturbsNothing) {
    Hosted plugin;
    plugin.start();
    processSilence(plugin, 16);
    plugin.automate(presetID, 1);
    plugin.automate(0, 0.1);
    // The last point wins although a block of no frames has no frame 7. The Level also has to
    // survive the preset queued in the same block.
    plugin.automate(0, 0.5, 7);
    // No parameter has this ID, so the point must be skipped without harming the others.
    plugin.automate(77, 1);
    plugin.process({}, {}, 0);

    EXPECT_EQ(plugin.text("Preset"), "Full");
    EXPECT_EQ(plugin.text("Level"), "50.00 %");
    EXPECT_EQ(plugin.probe.slices.size(), 1u);
    EXPECT_EQ(plugin.probe.resets.size(), 1u);
}

TEST(Process, OneHostAddressesAutomationByPosition) {
    // For the first host, 2 means the third entry of the parameter list, which is Level, and 0
    // means Bypass, so Level ends at 1. For the second they are IDs: 2 does not exist and 0 is
    // Level, which ends at 0.
    for (const auto& [name, level] : {std::pair{"VSTHost (x64)", 1.0}, {"VST3PluginTestHost", 0.0}}) {
        Hosted plugin(name);
        plugin.automate(2, 1);
        plugin.automate(0, 0);
        plugin.process({}, {}, 0);
        EXPECT_EQ(plugin.controller().getParamNormalized(0), level) << name;
    }
}

TEST(Process, ResetsWhenAskedOrWhenTheConditionsChange) {
    Hosted plugin;
    const auto resetsOfABlock = [&](int inputs) {
        plugin.render(host::Sound::silence(48000, inputs, 200));
        // Takes the resets out of the probe, so each call returns those since the previous call.
        return std::exchange(plugin.probe.resets, {});
    };
    EXPECT_EQ(resetsOfABlock(2), (Resets{{44100, 128, 2, 2}})) << "before any set-up";
    EXPECT_EQ(resetsOfABlock(2), Resets{});
    plugin.processor().setupProcessing({0, kSample32, 64, 96000});
    EXPECT_EQ(resetsOfABlock(2), (Resets{{96000, 64, 2, 2}}));
    EXPECT_EQ(resetsOfABlock(1), (Resets{{96000, 64, 1, 2}}));
    // Nothing about the format changes here; switching processing on is itself a request to reset.
    plugin.processor().setProcessing(true);
    EXPECT_EQ(resetsOfABlock(1), (Resets{{96000, 64, 1, 2}}));
}

TEST(Process, CopesWithAnyChannelsInABlockLongerThanAnnounced) {
    constexpr int frames = 1000;
    constexpr float null = -1;
    struct Case {
        const char* name;
        bool bypass;
        std::vector<float> inputs, outputs; // each channel holds one value throughout
    };
    // The expected values fit a probe that gives each side twice the opposite input: 1 and 2
    // become 4 and 2. Mono feeds both sides, a null input counts as silence, and outputs beyond
    // the second are cleared. Bypass copies each input straight across, so mono leaves the second
    // output at 0. Because of the crossing, writing one output before both inputs are read would
    // spoil an in-place block.
    const Case cases[] = {
        {"stereo", false, {1, 2}, {4, 2}},        {"mono", false, {1}, {2, 2}},
        {"no input", false, {}, {0, 0}},          {"no output", false, {1, 2}, {}},
        {"one output", false, {1, 2}, {4}},       {"surround", false, {1, 2, 3, 4}, {4, 2, 0, 0}},
        {"null input", false, {1, null}, {0, 2}}, {"null output", false, {1, 2}, {null, 2}},
        {"stereo bypass", true, {1, 2}, {1, 2}},  {"mono bypass", true, {1}, {1, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // In place wherever there is both an input and an output.
        std::vector<Channel> memory(4, Channel(frames, 99));
        std::vector<float*> inputs, outputs;
        for (const float value : each.inputs) {
            // Fill the channel before taking its pointer, since the assignment may replace the
            // vector's buffer. The old filling of 99 remains in unused channels and exposes an
            // output that was never written.
            Channel& channel = memory[inputs.size()] = Channel(frames, value);
            inputs.push_back(value == null ? nullptr : channel.data());
        }
        for (const float value : each.outputs)
            outputs.push_back(value == null ? nullptr : memory[outputs.size()].data());

        Hosted plugin;
        plugin.start({.maxFrames = 48});
        plugin.automate(bypassID, each.bypass);
        plugin.process(inputs, outputs, frames);

        EXPECT_EQ(plugin.probe.slices.empty(), each.bypass);
        for (std::size_t c = 0; c < outputs.size(); ++c)
            EXPECT_TRUE(!outputs[c] || memory[c] == Channel(frames, each.outputs[c])) << c;
    }
}

TEST(Process, KeepsTheTransportRunningBetweenReports) {
    Hosted plugin;
    ProcessContext context{};
    ProcessData extras{};
    extras.processContext = &context;
    context.projectTimeSamples = 1000;
    context.tempo = 90;
    processSilence(plugin, 10, extras);
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid;
    processSilence(plugin, 130, extras);
    processSilence(plugin, 10);

    std::vector<std::tuple<double, int, bool>> seen;
    for (const auto& slice : plugin.probe.slices)
        seen.emplace_back(slice.time.tempo, slice.time.timeInSamples, slice.time.hostIsPlaying);
    // The first report does not mark its tempo as valid, so 120 is used instead of 90. The second
    // restarts at 1000 and its 130 frames make slices at 1000 and 1128. The third block has no
    // context, so playback carries on at 1000 + 130 with the last tempo.
    EXPECT_EQ(seen,
              (decltype(seen){{120, 1000, false}, {90, 1000, true}, {90, 1128, true}, {90, 1130, true}}));
}

TEST(Process, AllocatesNothing) {
    Hosted plugin;
    plugin.start();
    // A first block of the same size gets the reset and any one-time allocation done before
    // counting starts.
    processSilence(plugin, 512);
    // The probe's own record of slices would otherwise grow, and allocate, during the measured
    // block.
    plugin.probe.slices.reserve(100);
    host::Sound sound = host::Sound::silence(48000, 2, 512);
    std::vector<float*> channels = sound.pointersAt(0);
    for (const ParamID id : {presetID, 0u, 1u})
        plugin.automate(id, 1, 300);

    const support::AllocationCounter allocations;
    plugin.process(channels, channels, 512);
    EXPECT_EQ(allocations.count(), 0u);
}

// A minimal event list for both directions. getEvent() expects an index below getEventCount(), and
// addEvent() keeps a copy, so events stay readable after the process call.
struct EventList final : Object<IEventList> {
    std::vector<Event> events;

    int32 getEventCount() override { return int32(events.size()); }
    tresult getEvent(int32 index, Event& event) override { return event = events[index], kResultOk; }
    tresult addEvent(Event& event) override { return events.push_back(event), kResultOk; }
};

TEST(Process, TranslatesMidiBothWays) {
    EventList in, out;
    in.events = {{0, 1, 0, 0, Event::kNoteOnEvent, {.noteOn = {2, 60, 0, 0.5f, 0, -1}}},
                 {0, 2, 0, 0, Event::Type(2), {}},
                 {0, 3, 0, 0, Event::kLegacyMIDICCOutEvent, {.midiCCOut = {kPitchBend, 4, 5, 6}}},
                 {0, 200, 0, 0, Event::kNoteOffEvent, {.noteOff = {2, 60, 1, -1, 0}}}};
    Hosted plugin("", ProbeClient::create<true>);
    plugin.automate(0x6D636D00 + 130 + 7, 0.5, 10);
    plugin.automate(0x6D636D00 + kAfterTouch, 1, 11);
    plugin.automate(0x6D636D00 + kPitchBend, 0.75, 12);
    ProcessData extras{};
    extras.inputEvents = &in;
    extras.outputEvents = &out;
    processSilence(plugin, 256, extras);

    // Events and automation are merged in time order, and the unknown event type at frame 2 is
    // dropped. Velocity 0.5 * 127 rounds to 64. Pitch bend 0.75 * 16384 = 12288 = 96 * 128 + 0
    // gives data bytes 0 and 96. Offsets count from the slice, so frame 200 is 72 in the second
    // one.
    const std::vector<MidiMessage> expected = {{1, 0x92, 60, 64}, {3, 0xE4, 5, 6},
                                               {10, 0xB1, 7, 64}, {11, 0xD0, 127, 0},
                                               {12, 0xE0, 0, 96}, {200 - 128, 0x82, 60, 0}};
    EXPECT_EQ(plugin.probe.received, expected);

    ASSERT_EQ(out.events.size(), 5u) << "aftertouch has no event";
    EXPECT_EQ(out.events[0].noteOn.velocity, 64 / 127.f);
    EXPECT_EQ(out.events[1].midiCCOut.value2, 6);
    EXPECT_EQ(out.events[2].midiCCOut.controlNumber, 7);
    EXPECT_EQ(out.events[4].type, Event::kNoteOffEvent);
    // On the way out, the slice's start is added back: 72 + 128 = 200.
    EXPECT_EQ(out.events[4].sampleOffset, 200);
}

} // namespace
} // namespace zarvo::vst3
