/*
 * Checks a hosted plug-in's buses, speaker arrangements, latency, tail and saved state through its
 * component and processor interfaces. Each test makes its own Hosted, so no settings carry over
 * from one to the next. The refusal tests fix a known starting point, make the refused calls and
 * then read the values back, because a return code alone would not reveal a half-applied change.
 * editedState() gives the state tests bytes that differ from those of a fresh plug-in.
 */
#include "probe.h"
#include "zarvo/vst3/abi/text.h"

namespace zarvo::vst3 {
namespace {

using host::Notice;

TEST(Component, HasEventBusesOnlyForMidi) {
    EXPECT_EQ(Hosted().component().getBusCount(kEvent, kInput), 0);

    const Hosted plugin("", ProbeClient::create<true>);
    IComponent& component = plugin.component();
    BusInfo bus;
    ASSERT_EQ(component.getBusInfo(kEvent, kInput, 0, bus), kResultOk);
    EXPECT_EQ(narrow(bus.name), "MIDI Input");
    EXPECT_EQ(bus.channelCount, 16);
    // A bus index out of range gives kResultFalse, whereas an unknown media type gives
    // kInvalidArgument.
    EXPECT_EQ(component.getBusInfo(kAudio, kInput, 1, bus), kResultFalse);
    EXPECT_EQ(component.activateBus(kAudio, kInput, -1, true), kResultFalse);
    EXPECT_EQ(component.getBusInfo(MediaType(2), kInput, 0, bus), kInvalidArgument);
    EXPECT_EQ(component.getBusCount(kAudio, BusDirection(-1)), 0);
}

// Each set bit of an arrangement is one speaker, so 1 << 19 makes a bus of 1 channel and 3 a bus
// of 2. The four refused calls must leave the accepted mono input in force.
TEST(Component, AcceptsOnlyLegalArrangementsAndKeepsTheLast) {
    const Hosted plugin;
    IAudioProcessor& processor = plugin.processor();
    const SpeakerArrangement centre[] = {1 << 19}, stereo[] = {3, 3};
    EXPECT_EQ(processor.setBusArrangements(centre, 1, stereo, 1), kResultOk);
    EXPECT_EQ(processor.setBusArrangements(stereo, 1, centre, 1), kResultFalse);
    EXPECT_EQ(processor.setBusArrangements(nullptr, 0, stereo, 1), kResultFalse);
    EXPECT_EQ(processor.setBusArrangements(stereo, 2, stereo, 1), kResultFalse);
    EXPECT_EQ(processor.setBusArrangements(stereo, -1, stereo, 1), kInvalidArgument);

    SpeakerArrangement speakers;
    BusInfo bus;
    ASSERT_EQ(processor.getBusArrangement(kInput, 0, speakers), kResultOk);
    plugin.component().getBusInfo(kAudio, kInput, 0, bus);
    EXPECT_EQ(speakers, centre[0]);
    EXPECT_EQ(bus.channelCount, 1);
    EXPECT_EQ(processor.getBusArrangement(kInput, 1, speakers), kInvalidArgument);
}

TEST(Component, RefusesACountOfArrangementsWithoutTheArray) {
    const Hosted plugin;
    IAudioProcessor& processor = plugin.processor();
    const SpeakerArrangement mono[] = {1}, stereo[] = {3};
    ASSERT_EQ(processor.setBusArrangements(mono, 1, stereo, 1), kResultOk);
    // The second case pairs a legal stereo input with a missing output array. The input in force
    // is mono, so storing inputs before checking outputs would show up below.
    const struct {
        const SpeakerArrangement* inputs;
        int32 numIns;
        const SpeakerArrangement* outputs;
        int32 numOuts;
    } cases[] = {
        {nullptr, 1, stereo, 1}, {stereo, 1, nullptr, 1}, {nullptr, 1, nullptr, 1}, {nullptr, 2, stereo, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(processor.setBusArrangements(c.inputs, c.numIns, c.outputs, c.numOuts), kInvalidArgument)
            << c.numIns << " inputs, " << c.numOuts << " outputs";
        SpeakerArrangement input = 0, output = 0;
        processor.getBusArrangement(kInput, 0, input);
        processor.getBusArrangement(kOutput, 0, output);
        EXPECT_EQ(input, mono[0]);
        EXPECT_EQ(output, stereo[0]);
    }
}

TEST(Component, LatencyAndTailFollowTheSampleRate) {
    Hosted plugin;
    IAudioProcessor& processor = plugin.processor();
    EXPECT_EQ(processor.getLatencySamples(), 441u);
    // Latency is 10 ms at either rate: 441 / 44100 = 480 / 48000. The first start asks for a
    // restart, repeating the same rate does not, and a new rate does again.
    for (const auto& [rate, restarts] : {std::pair{44100.0, 1u}, {44100.0, 0u}, {48000.0, 1u}}) {
        plugin.start({.sampleRate = rate});
        EXPECT_EQ(plugin.application().takeNotices(), std::vector(restarts, Notice{Notice::restart, 8}));
    }
    EXPECT_EQ(processor.getLatencySamples(), 480u);
    EXPECT_EQ(processor.setupProcessing({0, kSample64, 512, 48000}), kResultFalse);

    // At 48000 Hz, 1.5 s is 72000 samples. 1e6 s would be 4.8e10, more than a 32-bit count holds,
    // so it becomes kInfiniteTail.
    for (const auto& [seconds, samples] : {std::pair{0.f, 2u}, {1.5f, 72000u}, {1e6f, kInfiniteTail}}) {
        plugin.probe.tailSeconds = seconds;
        EXPECT_EQ(processor.getTailSamples(), samples);
    }
}

host::State editedState() {
    Hosted plugin;
    // The preset must come first: it sets parameter values itself and would overwrite the Level
    // edit.
    plugin.loadPreset("Full");
    plugin.set("Level", "75");
    plugin.set("Bypass", "Yes");
    return plugin.state();
}

TEST(State, HasItsStoredFormatAndComesBackFromTheMiddleOfAStream) {
    // clang-format off
    const host::State stored = {0, 1,   0x0B, 0x20, 0xBA, 0x92,   1, 0, 0, 0,   0, 0, 0, 0,   3, 2, 1, 0,
                                2, 0, 0, 0,   2, 0, 0, 0,   0, 0, 0x40, 0x3F,   0, 0, 0x80, 0x3F,   0, 0, 0, 0};
    // clang-format on
    EXPECT_EQ(editedState(), stored);

    const Hosted plugin;
    // Three foreign bytes precede the state, so setState() has to read from the stream's current
    // position rather than from its start.
    host::MemoryStream project({9, 9, 9});
    project.seek(3, IBStream::kIBSeekSet, nullptr);
    project.write(stored.data(), int32(stored.size()), nullptr);
    project.seek(3, IBStream::kIBSeekSet, nullptr);
    EXPECT_EQ(plugin.component().setState(&project), kResultOk);
    EXPECT_EQ(plugin.state(), stored);
}

TEST(State, ChangesNothingWhenRefused) {
    host::State edited = editedState();
    Hosted plugin;
    const host::State before = plugin.state();
    // Tries every truncated length, from 0 bytes to one short of complete.
    for (std::size_t length = 0; length < edited.size(); ++length)
        EXPECT_FALSE(plugin.setState({edited.begin(), edited.begin() + length})) << length;
    edited[0] = 1;
    EXPECT_FALSE(plugin.setState(edited));
    EXPECT_EQ(plugin.state(), before);
}

} // namespace
} // namespace zarvo::vst3
