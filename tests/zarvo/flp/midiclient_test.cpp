// The FL Studio client around a small instrument of its own: voices, MIDI both ways, the transport, the
// parameter calls and the editor's window.

#include "standinhost.h"
#include "support/stubeditor.h"
#include "zarvo/client/params.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

using namespace flptest;
using zarvo::MidiMessage;

namespace {

/// Notes the window calls; sizes are limited to 200 to 2000 pixels.
struct WindowEditor final : support::StubEditor {
    void* parent = nullptr;
    zarvo::IClient* client = nullptr;
    int opened = 0, closed = 0;
    // Only the address matters: openUI returns it as the window handle, and the editor test looks
    // for the same pointer in the plug-in's editorHandle.
    int window = 0;

    void* openUI(void* parentWindow, void*, zarvo::IClient* owner, zarvo::GraphicsBackend) override {
        ++opened;
        parent = parentWindow;
        client = owner;
        return &window;
    }
    void closeUI() override { ++closed; }
    void getNearestValidSize(int& width, int& height) override {
        // All four bounds show up again in the editor test, where asking for windowMinMax has to
        // yield 200, 150, 2000 and 1500.
        width = std::clamp(width, 200, 2000);
        height = std::clamp(height, 150, 1500);
    }
};

/// Plays a level of 0.01 for each note it holds, and sends back every message it receives, ten frames
/// later, with whatever the test adds to `extraOutput` once.
class MidiClient final : public zarvo::Client {
public:
    // A message together with the time of the slice that delivered it; the message's offset counts
    // from the start of that slice.
    struct Received {
        MidiMessage message;
        zarvo::TimeInfo time;
    };

    // Called from the constructor body of the final class, so virtual calls made by build() reach
    // the overrides below. The member initialisers have run by then, so a pointer that an override
    // stores is not reset to null afterwards.
    MidiClient() { build(); }

    std::vector<Received> received;
    // One entry for each call of processAudio, so `times.back()` is the position and tempo at the
    // start of the latest slice, not at its end.
    std::vector<zarvo::TimeInfo> times;
    std::vector<MidiMessage> extraOutput;
    int longestSlice = 0, resets = 0;
    WindowEditor* editor = nullptr;

    // Counts note numbers, not voices: several voices on note 60 count as one, and the level stays
    // at 0.01.
    int heldNotes() const { return int(std::ranges::count(held_, true)); }

private:
    zarvo::PluginInfo buildPluginInfo() override {
        return {.pluginName = "Little keys",
                .pluginUniqueID = "Ltlk",
                .hasGUI = true,
                .isSynth = true,
                .receivesMIDI = true,
                .sendsMIDI = true};
    }
    std::vector<zarvo::LegalIO> buildLegalIO() override { return {{0, 2}}; }

    // One parameter of each kind that the host's calls treat differently: a switch, whole steps
    // from 0 to 10, and a continuous range. Their places in the list are the indices 0, 1 and 2
    // that the tests pass to ProcessParam.
    std::vector<zarvo::Owned<zarvo::Parameter>> buildParameters() override {
        std::vector<zarvo::Owned<zarvo::Parameter>> parameters;
        parameters.push_back(zarvo::mallocNew<zarvo::BoolParameter>(0, "Hold", false));
        parameters.push_back(zarvo::mallocNew<zarvo::IntegerParameter>(1, "Steps", "st", 0, 10, 0));
        parameters.push_back(zarvo::mallocNew<zarvo::LinearFloatParameter>(2, "Level", "dB", -12, 12, 0));
        return parameters;
    }

    std::vector<zarvo::Preset> buildPresets() override {
        auto presets = Client::buildPresets();
        // The base class supplies one preset, so the one appended here lands at index 1; the host
        // is told of two in all.
        presets.push_back(makeDefaultPreset());
        presets[1].setName("Loud");
        // Values are normalized and go by parameter index: 1.0 turns Hold on, and 0.5 of the range
        // 0 to 10 makes Steps 5.
        presets[1].values = {1.0f, 0.5f}; // the level keeps its default
        return presets;
    }

    zarvo::Owned<zarvo::IGraphics> createGraphics() override {
        auto made = zarvo::mallocNew<WindowEditor>();
        // Ownership leaves with the return value. The raw pointer lets a test look at the editor
        // and is good only while the client keeps that object.
        editor = made.get();
        return made;
    }

    void reset(double, int, int, int) override { ++resets; }

    void processAudio(std::span<const float* const>, std::span<float* const> outputs, int frames,
                      zarvo::TimeInfo time) override {
        longestSlice = std::max(longestSlice, frames);
        times.push_back(time);
        // Messages are all applied before any sample is written, whatever their offsets, so a note
        // colours its whole slice. That is why a test can read the level from frame 0.
        for (const MidiMessage message : incomingMIDI()) {
            received.push_back({message, time});
            // The mask drops the channel. Velocity is not looked at, so a note-on with velocity 0
            // would count as held too; the tests end notes with status 0x80.
            if ((message.status & 0xF0) == 0x90)
                held_[message.data1] = true;
            if ((message.status & 0xF0) == 0x80)
                held_[message.data1] = false;
            // The offset may lie beyond the slice: a note at offset 0 in a render of one frame is
            // answered at offset 10.
            sendMIDIMessage({message.offset + 10, message.status, message.data1, message.data2});
        }
        // The exchange empties the list, so these go out with one slice only. They are sent after
        // the echoes, yet the host test expects them first: their offset 0 comes before the
        // echoes' 10, so the order at the host goes by offset, not by the order of sending.
        for (const MidiMessage message : std::exchange(extraOutput, {}))
            sendMIDIMessage(message);
        for (float* output : outputs)
            std::fill_n(output, frames, 0.01f * heldNotes());
    }

    // Indexed directly by a message's first data byte, which therefore has to stay below 128.
    std::array<bool, 128> held_{};
};

struct MidiClientTest : testing::Test {
    StandInHost host;
    // Declared after the host, so it is destroyed before it: the plug-in was given a reference to
    // the host. The client reference below in turn needs the loaded plug-in, so the order of these
    // three members matters.
    Instance plug = load(zarvo::mallocNew<MidiClient>(), host, 44100, 256);
    MidiClient& client = clientOf<MidiClient>(*plug);

    // A reset empties the client's MIDI queues, so the host renders once before it plays notes.
    void SetUp() override { generate(0); }

    /// Stereo frames from the generator.
    std::vector<float> generate(int frames) {
        // No test expects -1, so a sample that the generator fails to write stands out, even where
        // silence is expected.
        std::vector<float> output(2 * frames, -1.f);
        plug->Gen_Render(output.data(), frames);
        return output;
    }

    std::vector<MidiMessage> receivedMessages() const {
        std::vector<MidiMessage> messages;
        for (const auto& each : client.received)
            messages.push_back(each.message);
        return messages;
    }
};

// Pitch is in hundredths of a semitone, so 6000 is note 60. Initial and final levels are set
// alike, which leaves no difference between them for a test to depend on.
TVoiceParams voiceAt(float cents, float volume) {
    TVoiceParams parameters{};
    parameters.initLevels.pitch = cents;
    parameters.initLevels.vol = volume;
    parameters.finalLevels = parameters.initLevels;
    return parameters;
}

TEST_F(MidiClientTest, AVoicePlaysItsNoteUntilItIsReleasedOnce) {
    TVoiceParams parameters = voiceAt(6000, 1.0f);
    const TVoiceHandle voice = plug->TriggerVoice(&parameters, 77);
    ASSERT_NE(voice, 0);
    EXPECT_EQ(generate(64)[0], 0.01f);

    plug->Voice_Release(voice);
    // From here on the voice has already ended. The second release and the kill must add nothing,
    // so the list below holds a single note-off.
    plug->Voice_Release(voice);
    plug->Voice_Kill(voice);
    EXPECT_EQ(generate(64)[0], 0.f);
    EXPECT_EQ(receivedMessages(), (std::vector<MidiMessage>{{0, 0x90, 60, 127}, {0, 0x80, 60, 0}}));
}

TEST_F(MidiClientTest, PitchAndVolumeGiveNoteAndVelocity) {
    struct Case {
        float cents, volume;
        int note, velocity; // a note of -1: no voice
    };
    // Pitch goes to the nearest note, halves upwards: 6049 gives 60 and 6050 gives 61. Notes
    // outside 0 to 127 get no voice: -51 rounds to -1 and 12751 to 128. Volume is scaled by 127
    // and rounded, so 0.5 gives 63.5 and then 64, and 0.25 gives 31.75 and then 32. The result is
    // held within 1 and 127, as a MIDI note-on with velocity 0 would mean a note-off.
    const Case cases[] = {
        {6000, 1.0f, 60, 127},
        {6049, 0.5f, 60, 64},
        {6050, 0.25f, 61, 32},
        {0, 0.0f, 0, 1},
        {12700, 2.0f, 127, 127},
        {-51, 1.0f, -1, 0},
        {12751, 1.0f, -1, 0},
        {1e30f, 1.0f, -1, 0},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, -1, 0},
        {6400, -1.0f, 64, 1},
    };
    for (const Case& each : cases) {
        TVoiceParams parameters = voiceAt(each.cents, each.volume);
        const TVoiceHandle voice = plug->TriggerVoice(&parameters, 1);
        // TriggerVoice only queues the note; the client sees it in the next render.
        generate(1);
        if (each.note < 0) {
            EXPECT_EQ(voice, 0) << each.cents;
            EXPECT_TRUE(client.received.empty()) << each.cents;
        } else {
            ASSERT_NE(voice, 0) << each.cents;
            ASSERT_EQ(client.received.size(), 1u) << each.cents;
            EXPECT_EQ(client.received[0].message,
                      (MidiMessage{0, 0x90, std::uint8_t(each.note), std::uint8_t(each.velocity)}))
                << each.cents << " " << each.volume;
            // The voice is ended and its note-off rendered before the list is cleared, or it would
            // turn up among the next case's messages.
            plug->Voice_Kill(voice);
            generate(1);
        }
        client.received.clear();
    }
}

// The pool holds a hundred voices: handles 1 to 100 in use at once, and an ended voice's record free
// again. A handle that the client never gave ends nothing, and touches no record outside the pool.
TEST_F(MidiClientTest, TheVoicePoolTakesOnlyItsOwnHandles) {
    TVoiceParams parameters = voiceAt(6000, 1.0f);
    // The list has values on both sides of the pool's range, the extremes of the type, the 0 that
    // stands for a refused voice, and 5, which is a possible handle but has not been given out
    // yet.
    for (const TVoiceHandle stranger : {TVoiceHandle(-1), TVoiceHandle(0), TVoiceHandle(101),
                                        TVoiceHandle(1000), std::numeric_limits<TVoiceHandle>::max(),
                                        std::numeric_limits<TVoiceHandle>::min(), TVoiceHandle(5)}) {
        plug->Voice_Release(stranger);
        plug->Voice_Kill(stranger);
    }
    generate(1);
    EXPECT_TRUE(client.received.empty());

    std::vector<TVoiceHandle> handles;
    for (int i = 0; i < FLPCLient::maxVoices; ++i)
        handles.push_back(plug->TriggerVoice(&parameters, i));
    // With all hundred records taken, one more voice is refused with 0 and must send no note; the
    // count at the end would show it.
    EXPECT_EQ(plug->TriggerVoice(&parameters, 100), 0);
    // Sorting leaves the order in which handles are given out open; the loop after it only asks
    // that each of 1 to 100 occurs once.
    std::ranges::sort(handles);
    for (int i = 0; i < FLPCLient::maxVoices; ++i)
        EXPECT_EQ(handles[i], i + 1);

    plug->Voice_Kill(42);
    // Only record 42 is free, so the new voice has to receive that handle again.
    EXPECT_EQ(plug->TriggerVoice(&parameters, 101), 42);
    generate(1);
    // A hundred note-ons, one note-off for the killed voice and one note-on for its successor: 102
    // messages.
    EXPECT_EQ(client.received.size(), FLPCLient::maxVoices + 2u);
}

TEST_F(MidiClientTest, MIDIReachesTheClientAndComesBackToTheHost) {
    // The status is in the lowest byte and the data bytes follow above it: 0x403C90 is status
    // 0x90, note 0x3C, velocity 0x40.
    for (int message : {0x403C90, 0x00407B0, 0x201EE0})
        plug->MIDIIn(message);
    // Sent for what becomes of each kind: {0xC3, 5, 99} goes out as 0x0005C3 with the 99 dropped,
    // and {0xA2, 60, 3} as 0x033CA2 with all three bytes.
    client.extraOutput = {{0, 0xC3, 5, 99}, {0, 0xD1, 70, 1}, {0, 0xF8, 0, 0}, {0, 0xA2, 60, 3}};
    // 300 frames are more than the block of 256, so the render takes more than one slice, and the
    // check of frame 299 shows that the note is still held in the last one.
    const auto output = generate(300);

    EXPECT_EQ(receivedMessages(), (std::vector<MidiMessage>{
                                      {0, 0x90, 0x3C, 0x40}, {0, 0xB0, 0x07, 0x04}, {0, 0xE0, 0x1E, 0x20}}));
    EXPECT_EQ(output[2 * 299], 0.01f);
    // Program and channel pressure go out with two bytes, a clock not at all.
    EXPECT_EQ(host.midiOutput,
              (std::vector<std::uint32_t>{0x0005C3, 0x0046D1, 0x033CA2, 0x403C90, 0x0407B0, 0x201EE0}));
    EXPECT_FALSE(host.sawOtherTag);
}

TEST_F(MidiClientTest, MIDIMayComeFromAnotherThread) {
    constexpr int notes = 200;
    {
        zarvo::Thread sender([&] {
            for (int note = 0; note < notes; ++note) {
                // The remainder keeps the data byte below 128, so notes 128 to 199 send 0 to 71
                // again. Only the number of messages is checked, so the repeats do no harm.
                int message = 0x90 | (note % 128) << 8 | 0x10 << 16;
                plug->MIDIIn(message);
            }
        });
        for (int block = 0; block < 50; ++block)
            generate(32);
    }
    // The count relies on the sender being done once the scope above is closed; this last render
    // then collects whatever arrived after the fiftieth block.
    generate(32);
    EXPECT_EQ(client.received.size(), std::size_t(notes));
}

// A render longer than the host's block is cut into blocks; the audio and the position run on unbroken.
TEST_F(MidiClientTest, ALongRenderIsCutIntoBlocks) {
    TVoiceParams parameters = voiceAt(6000, 1.0f);
    plug->TriggerVoice(&parameters, 1);
    const auto output = generate(1000);
    EXPECT_LE(client.longestSlice, 256);
    // The one reset belongs to the setup; cutting 1000 frames into slices must not cause another,
    // since a reset would break the sound.
    EXPECT_EQ(client.resets, 1);
    EXPECT_TRUE(std::ranges::all_of(output, [](float sample) { return sample == 0.01f; }));
    // The recorded time is that of a slice's start, so one more frame is needed to see where the
    // long render ended.
    generate(1);
    EXPECT_EQ(client.times.back().timeInSamples, 1000);
    // A block size of 0 makes the client fall back to its default block, at the cost of a second
    // reset. `longestSlice` is never cleared, so the limit below covers both renders.
    plug->Dispatcher(message::setBlockSize, 0, 0);
    generate(700);
    EXPECT_LE(client.longestSlice, FLPCLient::defaultBlockFrames);
    EXPECT_EQ(client.resets, 2);
}

TEST_F(MidiClientTest, ADisabledGeneratorIsSilent) {
    TVoiceParams parameters = voiceAt(6000, 1.0f);
    plug->TriggerVoice(&parameters, 1);
    plug->Dispatcher(message::setEnabled, 0, 0);
    const auto output = generate(100);
    // The buffer started at -1, so zeros show that a disabled generator still writes its output.
    EXPECT_TRUE(std::ranges::all_of(output, [](float sample) { return sample == 0.f; }));
    plug->Dispatcher(message::setEnabled, 0, 1);
    // The voice was triggered before the generator was disabled and never released, so it must be
    // heard again now.
    EXPECT_EQ(generate(100)[0], 0.01f);
}

TEST_F(MidiClientTest, TheClientFollowsTheTransport) {
    // The tempo travels as the bits of a float inside an int; passing 97 as a number would be read
    // as something else entirely.
    plug->ProcessEvent(event::tempo, std::bit_cast<int>(97.5f), 0);
    plug->Dispatcher(message::setPlaying, 0, 1);
    generate(100);
    EXPECT_EQ(client.times.back().tempo, 97.5);
    EXPECT_TRUE(client.times.back().hostIsPlaying);
    EXPECT_EQ(client.times.back().timeInSamples, 0);

    // 10.5 ticks at 64 samples each are 672 samples. The client reads the position from the host
    // only after songPositionChanged, so the host's value and the samples per tick are set first.
    host.songPositionInTicks = 10.5;
    plug->Dispatcher(message::setSamplesPerTick, 0, std::bit_cast<std::int32_t>(64.0f));
    plug->Dispatcher(message::songPositionChanged, 0, 0);
    generate(100);
    EXPECT_EQ(client.times.back().timeInSamples, 672);
    // No new position is announced, so the client counts on by itself: 672 and the 100 frames just
    // rendered are 772.
    generate(100);
    EXPECT_EQ(client.times.back().timeInSamples, 772);
    plug->Dispatcher(message::setPlaying, 0, 0);
    generate(1);
    EXPECT_FALSE(client.times.back().hostIsPlaying);
}

// A controller's value counts in 16 bits for an older host and in 30 for a newer one.
TEST(FLPCLient, ScalesControllerValuesByTheHostsVersion) {
    struct Case {
        std::int32_t version;
        int index, value;
        double normalized; // what the parameter holds afterwards
        int answer;
    };
    // Full scale is 65536 for the older version and 1 << 30 for the newer. So 32768 is half way
    // and switches Hold on for the one, but next to nothing for the other. For Steps, 16384 is a
    // quarter, 2.5 of 10, and rounds to 3; twice the full scale is held at 10. The answer is the
    // plain number for the discrete parameters, while Level answers with the 1 << 28 it was given.
    const Case cases[] = {
        {0x13000000, 0, 32768, 1, 1},      {0x13000000, 0, 32767, 0, 0},
        {0x14000000, 0, 1 << 29, 1, 1},    {0x14000000, 0, 32768, 0, 0},
        {0x13000000, 1, 16384, 0.3, 3},    {0x14000000, 1, (1 << 30) / 10 * 7, 0.7, 7},
        {0x13000000, 1, 65536 * 2, 1, 10}, {0x14000000, 2, 1 << 28, 0.25, 1 << 28},
    };
    for (const Case& each : cases) {
        // The version is fixed when the host is made, so each case gets a host and an instance of
        // its own.
        StandInHost host(each.version);
        Instance plug = load(zarvo::mallocNew<MidiClient>(), host);
        const int answer =
            plug->ProcessParam(each.index, each.value, paramFlag::fromMIDI | paramFlag::update);
        const zarvo::Parameter& param = clientOf<MidiClient>(*plug).param(each.index);
        EXPECT_NEAR(param.getNormalized(), each.normalized, 1e-6) << each.index << " " << each.value;
        EXPECT_EQ(answer, each.answer) << each.index << " " << each.value;
    }
}

TEST_F(MidiClientTest, ParametersTakeAndGiveTheirPlainValues) {
    EXPECT_EQ(plug->ProcessParam(0, 1, paramFlag::update), 1);
    EXPECT_EQ(plug->ProcessParam(1, 7, paramFlag::update), 7);
    // An update answers with the value it was given, even where the parameter holds less: 70 comes
    // back, but the read further down finds 10.
    EXPECT_EQ(plug->ProcessParam(1, 70, paramFlag::update), 70);
    const int level = std::bit_cast<int>(-4.5f);
    EXPECT_EQ(plug->ProcessParam(2, level, paramFlag::update), level);

    EXPECT_EQ(plug->ProcessParam(0, 0, paramFlag::get), 1);
    EXPECT_EQ(plug->ProcessParam(1, 0, paramFlag::get), 10);
    EXPECT_EQ(std::bit_cast<float>(plug->ProcessParam(2, 0, paramFlag::get)), -4.5f);
    EXPECT_EQ(client.param<zarvo::IntegerParameter>(1).value(), 10);

    // -1 and 3 lie just outside the three parameters. For an index without a parameter the value
    // passed in comes back untouched.
    for (const int outside : {-1, 3, 1 << 30})
        EXPECT_EQ(plug->ProcessParam(outside, 1234, paramFlag::update | paramFlag::get), 1234);
    EXPECT_EQ(plug->Dispatcher(message::isDiscrete, 0, 0), 1);
    EXPECT_EQ(plug->Dispatcher(message::isDiscrete, 1, 0), 1);
    EXPECT_EQ(plug->Dispatcher(message::isDiscrete, 2, 0), 0);
    EXPECT_EQ(plug->Dispatcher(message::isDiscrete, 3, 0), 0);
}

TEST_F(MidiClientTest, NamesParametersValuesAndPresets) {
    const auto nameOf = [&](int section, int index) {
        char buffer[256];
        // The filler and the final zero make an untouched buffer read as 255 number signs, so even
        // an empty name written by mistake would show.
        std::fill_n(buffer, 256, '#');
        buffer[255] = 0;
        plug->GetName(section, index, 0, buffer);
        return std::string(buffer);
    };
    plug->ProcessParam(1, 4, paramFlag::update);
    EXPECT_EQ(nameOf(nameSection::paramName, 2), "Level");
    EXPECT_EQ(nameOf(nameSection::paramValue, 1), "4st");
    EXPECT_EQ(nameOf(nameSection::paramValue, 0), "no");
    EXPECT_EQ(nameOf(nameSection::presetName, 1), "Loud");
    const std::string untouched(255, '#');
    for (const auto& [section, index] : {std::pair{0, 3}, {1, -1}, {6, 2}, {6, -1}, {2, 0}})
        EXPECT_EQ(nameOf(section, index), untouched) << section << " " << index;
}

TEST_F(MidiClientTest, APresetFromTheHostLeavesTheBanksChoiceAlone) {
    // Level is moved away from its default first; otherwise the 0 dB read after the preset would
    // not prove that the preset put it back.
    plug->ProcessParam(2, std::bit_cast<int>(6.0f), paramFlag::update);
    plug->Dispatcher(message::setPreset, 1, 0);
    EXPECT_EQ(plug->ProcessParam(0, 0, paramFlag::get), 1);
    EXPECT_EQ(plug->ProcessParam(1, 0, paramFlag::get), 5);
    EXPECT_EQ(std::bit_cast<float>(plug->ProcessParam(2, 0, paramFlag::get)), 0.0f);
    EXPECT_EQ(client.presetBank().currentPresetIndex(), 0);
    // Only presets 0 and 1 exist, so 2 and -1 must change nothing and Steps stays at 5.
    plug->Dispatcher(message::setPreset, 2, 0);
    plug->Dispatcher(message::setPreset, -1, 0);
    EXPECT_EQ(plug->ProcessParam(1, 0, paramFlag::get), 5);
}

TEST_F(MidiClientTest, TellsTheHostWhatItIs) {
    // The expected messages spell out their numbers, so these lines also pin the values of the
    // hostMessage constants.
    EXPECT_EQ(host.messagesOf(hostMessage::wantMIDIInput), (std::vector<StandInHost::Message>{{5, 0, 1}}));
    EXPECT_EQ(host.messagesOf(hostMessage::setNumPresets), (std::vector<StandInHost::Message>{{9, 0, 2}}));
    EXPECT_EQ(host.messagesOf(hostMessage::activateMIDIOut), (std::vector<StandInHost::Message>{{4, 0, 0}}));
    EXPECT_EQ(plug->Dispatcher(message::paramInfo, 0, 0), 24);
    EXPECT_EQ(plug->Dispatcher(message::providesParamInfo, 0, 0), 1);
    EXPECT_EQ(plug->Dispatcher(message::flush, 0, 0), 0);

    generate(1);
    // Comparing the whole list shows that the latency was sent once, although setup has already
    // rendered before this.
    EXPECT_EQ(host.messagesOf(hostMessage::setLatency), (std::vector<StandInHost::Message>{{30, 0, 0}}));

    client.param(2).beginParamEdit();
    client.param(2).setFromGUINormalized(0.75);
    client.param(2).endParamEdit();
    // The host hears of an edit as the bits of the normalized float 0.75, not as the 6 dB it
    // stands for.
    EXPECT_EQ(host.paramChanges,
              (std::vector<StandInHost::ParamChange>{{2, std::bit_cast<std::int32_t>(0.75f)}}));
    EXPECT_EQ(client.getDAW(), zarvo::DAW::flStudio);
    EXPECT_EQ(client.getPluginFormat(), zarvo::PluginFormat::flStudio);
    EXPECT_FALSE(client.requestResize(300, 300));
    EXPECT_TRUE(client.notifyResized());
    EXPECT_EQ(host.messages.back(), (StandInHost::Message{hostMessage::editorResized, 0, 0}));
    EXPECT_FALSE(host.sawOtherTag);
}

TEST_F(MidiClientTest, TheEditorOpensInTheHostsWindowAndKeepsItsWidgets) {
    int limits[4] = {}, step[2] = {};
    // Both arguments carry addresses: four ints for the smallest and then the largest width and
    // height, and two for the step.
    plug->Dispatcher(message::windowMinMax, reinterpret_cast<intptr>(limits), reinterpret_cast<intptr>(step));
    EXPECT_EQ(std::vector(limits, limits + 4), (std::vector{200, 150, 2000, 1500}));
    EXPECT_EQ(std::vector(step, step + 2), (std::vector{1, 1}));
    WindowEditor* editor = client.editor;
    ASSERT_NE(editor, nullptr);

    int parent = 0;
    plug->Dispatcher(message::showEditor, 0, reinterpret_cast<intptr>(&parent));
    EXPECT_EQ(editor->parent, &parent);
    EXPECT_EQ(editor->client, &client);
    EXPECT_EQ(plug->editorHandle, &editor->window);
    // A null parent closes the window. The editor object has to survive that, as the comparison
    // with the pointer taken earlier checks after the window is opened again.
    plug->Dispatcher(message::showEditor, 0, 0);
    EXPECT_EQ(plug->editorHandle, nullptr);
    plug->Dispatcher(message::showEditor, 0, reinterpret_cast<intptr>(&parent));
    EXPECT_EQ(client.editor, editor);
    EXPECT_EQ(editor->opened, 2);
    EXPECT_EQ(editor->closed, 1);
}

} // namespace
