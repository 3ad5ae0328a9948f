/*
 * Runs blocks through the effect's three processing entries and compares what the probe client
 * recorded (resets, slices, messages) with what the host sent and got back. What the dispatcher is
 * told about rate, block size, speakers and MIDI goes into a queue, and the next block hands it to
 * the client. The tests therefore run a block between a change and the check of its effect.
 * Channels and Events build the raw pointer layouts that a host passes, and they must outlive the
 * call that uses them.
 */
#include "testhost.h"

#include <cmath>
#include <thread>

namespace zarvo::vst2 {
namespace {

using Reset = ProbeClient::Reset;

/// Host buffers of some channels, filled with a ramp that differs in each.
template <class Sample>
struct Channels {
    // Frame 3 is 0.003 in the first channel and 0.006 in the second, so swapped channels show. The
    // ramp starts over every 500 frames. The pointers are taken last, once the samples have their
    // final place.
    Channels(int count, int frames) : data(count, std::vector<Sample>(frames)) {
        for (int c = 0; c < count; ++c)
            for (int i = 0; i < frames; ++i)
                data[c][i] = Sample((c + 1) * 0.001 * (i % 500));
        for (auto& channel : data)
            pointers.push_back(channel.data());
    }
    void fill(Sample value) {
        for (auto& channel : data)
            std::fill(channel.begin(), channel.end(), value);
    }

    std::vector<std::vector<Sample>> data;
    // These point into data, so a channel must not be resized. In a copy they still lead to the
    // original's samples; use only the data of a copy.
    std::vector<Sample*> pointers;
};

void processReplacing(TestHost& host, Channels<float>& in, Channels<float>& out, int frames) {
    host.effect->processReplacing(host.effect, in.pointers.data(), out.pointers.data(), frames);
}

TEST(Resets, TheFirstBlockResetsForWhatConstructionChose) {
    TestHost host;
    Channels<float> in(2, 64), out(2, 64);
    processReplacing(host, in, out, 64);
    // Rate, longest block, inputs and outputs. The host has announced nothing, so the 128 comes
    // from construction and not from the 64 frames sent.
    EXPECT_EQ(host.probe->resets, (std::vector<Reset>{{44100, 128, 2, 2}}));
}

TEST(Resets, ArriveInOrderAtTheNextBlock) {
    TestHost host;
    Channels<float> in(2, 64), out(2, 64);
    processReplacing(host, in, out, 64);
    // Rates that are no number post nothing, nor does a negative block size.
    for (const float rate : {48000.f, NAN, 96000.f, INFINITY, 22050.f, -INFINITY})
        EXPECT_EQ(host.dispatch(effSetSampleRate, 0, 0, nullptr, rate), 0);
    EXPECT_EQ(host.dispatch(effSetBlockSize, 0, -1), 1);
    EXPECT_EQ(host.dispatch(effSetBlockSize, 0, 64), 0);
    EXPECT_EQ(host.dispatch(effMainsChanged, 0, 1), 0);
    EXPECT_EQ(host.probe->resets.size(), 1u) << "the dispatcher touches the client itself";
    processReplacing(host, in, out, 64);
    // Each reset carries the whole setup as it stood when it was posted, so the new block size of
    // 64 comes with the last rate, 22050. Switching on adds no entry of its own.
    EXPECT_EQ(host.probe->resets, (std::vector<Reset>{{44100, 128, 2, 2},
                                                      {48000, 128, 2, 2},
                                                      {96000, 128, 2, 2},
                                                      {22050, 128, 2, 2},
                                                      {22050, 64, 2, 2}}));
    // Switching off does post a reset, the sixth.
    EXPECT_EQ(host.dispatch(effMainsChanged, 0, 0), 0);
    processReplacing(host, in, out, 64);
    EXPECT_EQ(host.probe->resets.size(), 6u);
    // The delay follows the rate: it was 441 frames at 44100, and half of that, 220.5, is reported
    // as 220.
    EXPECT_EQ(host.effect->initialDelay, 220);
}

TEST(Resets, FollowTheSpeakerArrangement) {
    const struct {
        int hostInputs, hostOutputs, usedInputs;
    } cases[] = {{1, 2, 1}, {2, 2, 2}, {0, 2, 2}, {2, 4, 2}, {6, 6, 2}};
    for (const auto& c : cases) {
        TestHost host;
        host.arrange(c.hostInputs, c.hostOutputs);
        // At least one channel, so that there is an input pointer to pass even when the host has
        // no inputs.
        Channels<float> in(std::max(c.hostInputs, 1), 64), out(c.hostOutputs, 64);
        processReplacing(host, in, out, 64);
        EXPECT_EQ(host.probe->resets.back(), (Reset{44100, 128, c.usedInputs, 2})) << c.hostInputs;
    }
    TestHost host;
    VstSpeakerArrangementHead mono{0, 1};
    // An arrangement needs both the input and the output record. With either one missing it is
    // refused with 1, and the single reset below shows that nothing was posted.
    EXPECT_EQ(host.dispatch(effSetSpeakerArrangement, 0, 0, &mono), 1);
    EXPECT_EQ(host.dispatch(effSetSpeakerArrangement, 0, std::intptr_t(&mono), nullptr), 1);
    Channels<float> in(2, 64), out(2, 64);
    processReplacing(host, in, out, 64);
    EXPECT_EQ(host.probe->resets, (std::vector<Reset>{{44100, 128, 2, 2}}));
}

/// The probe's outputs are its inputs crossed and doubled.
template <class Sample>
void expectCrossedAndDoubled(const Channels<Sample>& in, const Channels<Sample>& out, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Output 0 comes from input 1 and the other way round. The client works in floats, so a
        // double is narrowed before it is doubled; doubling a float is exact, which allows the
        // strict comparison.
        ASSERT_EQ(out.data[0][i], Sample(2 * float(in.data[1][i]))) << i;
        ASSERT_EQ(out.data[1][i], Sample(2 * float(in.data[0][i]))) << i;
    }
}

TEST(Audio, ReplacesTheOutputs) {
    TestHost host;
    // Keeps the input samples for the last check, as the second call writes over them.
    Channels<float> in(2, 100), out(2, 100), expected = in;
    // A value that the ramp never reaches, so samples left unwritten would show.
    out.fill(7);
    processReplacing(host, in, out, 100);
    expectCrossedAndDoubled(in, out, 100);

    // The inputs are copied first, so a host may hand the same buffers for both.
    processReplacing(host, in, in, 100);
    expectCrossedAndDoubled(expected, in, 100);
}

TEST(Audio, ConvertsDoubles) {
    TestHost host;
    Channels<double> in(2, 100), out(2, 100);
    // The doubles go through the client's float buffers and back, so the outputs have float
    // precision.
    host.effect->processDoubleReplacing(host.effect, in.pointers.data(), out.pointers.data(), 100);
    expectCrossedAndDoubled(in, out, 100);
}

TEST(Audio, AddsToTheOutputsWhenAccumulating) {
    TestHost host;
    Channels<float> in(2, 100), out(2, 100);
    // The outputs start at 1 and keep it: frame 3 of the first becomes 1 + 2 * 0.006, or 1.012.
    out.fill(1);
    host.effect->process(host.effect, in.pointers.data(), out.pointers.data(), 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(out.data[0][i], 1 + 2 * in.data[1][i]) << i;
}

TEST(Audio, SilencesOrKeepsTheOutputsBeyondTheLayout) {
    TestHost host;
    // The client has two outputs and the host four. Replacing owns all four and must clear the
    // last two; accumulating only adds, so it leaves them alone.
    host.arrange(2, 4);
    Channels<float> in(2, 64), out(4, 64);
    out.fill(3);
    processReplacing(host, in, out, 64);
    EXPECT_EQ(out.data[2], std::vector<float>(64, 0));
    EXPECT_EQ(out.data[3], std::vector<float>(64, 0));

    Channels<double> doubleIn(2, 64), doubleOut(4, 64);
    doubleOut.fill(3);
    host.effect->processDoubleReplacing(host.effect, doubleIn.pointers.data(), doubleOut.pointers.data(), 64);
    EXPECT_EQ(doubleOut.data[3], std::vector<double>(64, 0));

    // Filled again, because the replacing call above set these channels to 0.
    out.fill(3);
    host.effect->process(host.effect, in.pointers.data(), out.pointers.data(), 64);
    EXPECT_EQ(out.data[3], std::vector<float>(64, 3));
}

TEST(Audio, FeedsSilenceToInputsTheHostLacks) {
    TestHost host;
    host.arrange(0, 2);
    Channels<float> in(1, 64), out(2, 64);
    out.fill(3);
    // With no inputs arranged even the pointer array may be null. The client still has two inputs,
    // which are fed zeros, and the 3 put in the outputs shows that the silence was written.
    host.effect->processReplacing(host.effect, nullptr, out.pointers.data(), 64);
    EXPECT_EQ(out.data[0], std::vector<float>(64, 0));
    EXPECT_EQ(out.data[1], std::vector<float>(64, 0));
}

TEST(Audio, SlicesABlockLongerThanAnnounced) {
    // Hosts announce a maximum, or 0, and then send longer blocks. Each goes in slices the buffers hold.
    for (const std::intptr_t announced : {0, 64, 128, 4096}) {
        TestHost host;
        host.dispatch(effSetBlockSize, 0, announced);
        // A single frame, one more than 128, and a length beyond every announced size.
        for (const int frames : {1, 129, 5000}) {
            Channels<float> in(2, frames), out(2, frames);
            // Cleared for each length, so that the total counts this block alone.
            host.probe->slices.clear();
            processReplacing(host, in, out, frames);
            expectCrossedAndDoubled(in, out, frames);
            int total = 0;
            for (const auto& slice : host.probe->slices) {
                // The latest reset told the client its longest slice, and no slice may go beyond
                // that.
                EXPECT_LE(slice.frames, host.probe->resets.back().maxFrames);
                total += slice.frames;
            }
            EXPECT_EQ(total, frames) << announced;
        }
    }
}

TEST(Time, ComesFromTheHostOrTheFrameCount) {
    TestHost host;
    Channels<float> in(2, 300), out(2, 300);
    processReplacing(host, in, out, 300);
    processReplacing(host, in, out, 100);
    // At most 128 frames go at once, so 300 make slices of 128, 128 and 44, and the second block
    // adds one of 100.
    ASSERT_EQ(host.probe->slices.size(), 4u);
    EXPECT_EQ(host.probe->slices[2].time.timeInSamples, 256) << "within a block, each slice moves on";
    EXPECT_EQ(host.probe->slices[3].time.timeInSamples, 300) << "without the host's time, the frames so far";
    EXPECT_EQ(host.probe->slices[3].time.tempo, 120);

    // The order of the rows matters. 400 frames have gone by and each row plays 100 more, so the
    // fourth starts at 700, the fifth at 800 and the sixth at 900. A usable position is rounded,
    // 1000.6 to 1001. The tempo falls back to 120 when its flag is missing or it is 0.
    const struct {
        double samplePos, tempo;
        std::int32_t flags;
        double sampleRate;
        std::int64_t position;
        double expectedTempo;
        bool playing;
    } cases[] = {
        {1000.6, 90, kVstTempoValid | kVstTransportPlaying, 48000, 1001, 90, true},
        {1000.4, 90, 0, 48000, 1000, 120, false},
        {0, 0, kVstTempoValid, 48000, 0, 120, false},
        {5000, 90, kVstTempoValid, 0, 700, 120, false}, // no rate: no time at all
        // A position beyond any count: the frames so far, and the rest of the record as it stands.
        {NAN, 90, kVstTempoValid, 48000, 800, 90, false},
        {-1e300, 90, kVstTransportPlaying, 48000, 900, 120, true},
    };
    for (const auto& c : cases) {
        VstTimeInfo info{};
        info.samplePos = c.samplePos;
        info.tempo = c.tempo;
        info.flags = c.flags;
        info.sampleRate = c.sampleRate;
        // Points at a local, so the block must be processed before this pass ends.
        host.time = &info;
        host.probe->slices.clear();
        processReplacing(host, in, out, 100);
        const TimeInfo time = host.probe->slices[0].time;
        EXPECT_EQ(time.timeInSamples, c.position) << c.samplePos;
        EXPECT_EQ(time.tempo, c.expectedTempo) << c.samplePos;
        EXPECT_EQ(time.hostIsPlaying, c.playing) << c.samplePos;
        // The value tells the host which fields are wanted, here the tempo.
        EXPECT_EQ(host.callsOf(audioMasterGetTime).back().value, kVstTempoValid);
    }
}

/// Events as a host lays them out.
struct Events {
    // The block starts with the count, followed by the pointers, with room for one per event. They
    // point into midi, which must not grow afterwards, and a copy would still point at the
    // original's events.
    explicit Events(std::vector<VstMidiEvent> list) : midi(std::move(list)) {
        block.resize(sizeof(VstEvents) + midi.size() * sizeof(VstEvent*));
        reinterpret_cast<VstEvents*>(block.data())->numEvents = int(midi.size());
        for (std::size_t i = 0; i < midi.size(); ++i)
            set(i, reinterpret_cast<VstEvent*>(&midi[i]));
    }
    void* get() { return block.data(); }
    void set(std::size_t index, VstEvent* event) {
        // The pointer array is reached through its byte offset, because it runs on past the length
        // declared in VstEvents.
        reinterpret_cast<VstEvent**>(block.data() + offsetof(VstEvents, events))[index] = event;
    }

    std::vector<VstMidiEvent> midi;
    std::vector<std::uint8_t> block;
};

VstMidiEvent midiEvent(int offset, std::uint8_t status, std::uint8_t data1, std::uint8_t data2 = 0) {
    VstMidiEvent event{};
    event.type = kVstMidiType;
    event.byteSize = sizeof event;
    event.deltaFrames = offset;
    event.midiData[0] = status;
    event.midiData[1] = data1;
    event.midiData[2] = data2;
    return event;
}

TEST(Midi, GoesInAndOutWithItsOffsets) {
    TestHost host(ProbeClient::create<true>);
    VstEvent other{};
    other.type = 6; // not MIDI
    Events events({midiEvent(10, 0x90, 60, 100), midiEvent(3, 0xC3, 5, 9), midiEvent(20, 0xF8, 0),
                   midiEvent(30, 0xD0, 40, 7)});
    // Takes the place of the 0xF8 message, so that one is not sent until the second half of this
    // test.
    events.set(2, &other);
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, events.get()), 1);

    Channels<float> in(2, 64), out(2, 64);
    processReplacing(host, in, out, 64);
    // Sorted by offset, so 3 comes before 10 although it was sent later, and the event that is not
    // MIDI is gone. The client sees the unused second data byte, 9 and 7, which the host gets back
    // as 0.
    EXPECT_EQ(host.probe->received,
              (std::vector<MidiMessage>{{3, 0xC3, 5, 9}, {10, 0x90, 60, 100}, {30, 0xD0, 40, 7}}));
    // Program change and aftertouch take one data byte; system messages are not sent.
    EXPECT_EQ(host.midiOut, (std::vector<std::vector<std::uint8_t>>{
                                {3, 0xC3, 5, 0}, {10, 0x90, 60, 100}, {30, 0xD0, 40, 0}}));

    // 0xF8 is a system message and 0x70 lacks the top bit that marks a status byte. Neither may
    // come out.
    Events system({midiEvent(0, 0xF8, 0), midiEvent(1, 0x70, 1, 1)});
    host.dispatch(effProcessEvents, 0, 0, system.get());
    host.midiOut.clear();
    processReplacing(host, in, out, 64);
    EXPECT_TRUE(host.midiOut.empty());
}

TEST(Midi, AFloodNeitherWaitsNorLosesTheNewestReset) {
    // A host that sends more events than the queue holds, from the thread that would empty it.
    TestHost host(ProbeClient::create<true>);
    // The second reset in the queue; construction posted the first.
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000);
    std::vector<VstMidiEvent> list;
    for (int i = 0; i < 3000; ++i)
        list.push_back(midiEvent(0, 0x90, std::uint8_t(i % 128), 1));
    Events flood(list);
    // The answer is 1 even though part of the list did not fit.
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, flood.get()), 1);

    Channels<float> in(2, 64), out(2, 64);
    processReplacing(host, in, out, 64);
    EXPECT_EQ(host.probe->resets.back().sampleRate, 48000);
    // Two resets were posted before the flood; the surplus events are dropped.
    EXPECT_EQ(host.probe->received.size(), std::size_t(VST2Client::queueCapacity - 2));

    // The block above emptied the queue, so this time the events alone fill it.
    EXPECT_EQ(host.dispatch(effProcessEvents, 0, 0, flood.get()), 1);
    host.dispatch(effSetSampleRate, 0, 0, nullptr, 96000); // into a full queue
    host.probe->received.clear();
    processReplacing(host, in, out, 64);
    // The new rate must arrive although there was no room left for it.
    EXPECT_EQ(host.probe->resets.back().sampleRate, 96000);
    EXPECT_TRUE(host.probe->received.empty()) << "a reset clears what came before it";
}

TEST(Midi, EventsFromAnotherThreadAllArrive) {
    TestHost host(ProbeClient::create<true>);
    Channels<float> in(2, 64), out(2, 64);
    // Hands over the first reset before the other thread starts to send.
    processReplacing(host, in, out, 64);
    std::thread sender([&] {
        for (int i = 0; i < 200; ++i) {
            // Destroyed at the end of each pass, so the effect must have copied the event by the
            // time the call returns.
            Events one({midiEvent(0, 0x90, 60, 1)});
            host.dispatch(effProcessEvents, 0, 0, one.get());
        }
    });
    for (int block = 0; block < 50; ++block)
        processReplacing(host, in, out, 64);
    // Joined before the last blocks, so that nothing more arrives after them and the count is
    // final.
    sender.join();
    for (int block = 0; block < 3; ++block) // the last ones may have found the lock busy
        processReplacing(host, in, out, 64);
    EXPECT_EQ(host.probe->received.size(), 200u);
}

} // namespace
} // namespace zarvo::vst2
