/*
 * Drives a SmallClient as a host would and reads back the slices and MIDI it recorded. Each
 * process() call is one host block that starts at sample 1000, with the same buffer as input and
 * output.
 */
#include "smallclient.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

float samples[300];

void process(Client& client, int frames, bool doNotSplit = false) {
    const float* inputs[] = {samples};
    float* outputs[] = {samples};
    client.beginMIDIBlock();
    client.processAudioFromHost(inputs, outputs, frames, {.timeInSamples = 1000}, doNotSplit);
}

TEST(Client, SlicesBlocksToTheProductsLimit) {
    using Slices = std::vector<SmallClient::Slice>;
    SmallClient client;
    client.resetFromHost(48000, 64, 1, 1);
    EXPECT_EQ(client.maxFrames, 64);
    client.resetFromHost(48000, 512, 1, 1);
    EXPECT_EQ(client.maxFrames, 128);
    // An empty block must record no slice, as the list below begins with the 300 frame block.
    process(client, 0);
    process(client, 300);
    EXPECT_EQ(client.slices,
              (Slices{{samples, 128, 1000}, {samples + 128, 128, 1128}, {samples + 256, 44, 1256}}));

    // A limit of 0 means none, so the block arrives whole.
    SmallClient unlimited(0);
    unlimited.resetFromHost(48000, 512, 1, 1);
    process(unlimited, 300);
    EXPECT_EQ(unlimited.maxFrames, 512);
    EXPECT_EQ(unlimited.slices, (Slices{{samples, 300, 1000}}));
}

TEST(Client, CarriesMidiInTimeOrderAcrossSlicesAndBlocks) {
    SmallClient client;
    const auto sent = [&] { return std::vector(client.outgoingMIDI().begin(), client.outgoingMIDI().end()); };
    client.resetFromHost(48000, 300, 1, 1);
    for (const MidiMessage message : {MidiMessage{295, 1}, {200, 2}, {200, 3}, {200, 4}, {5, 5}})
        client.enqueueMIDIFromHost(message);
    process(client, 300);
    // Offsets count from the block's start, though the echo adds 10 within a slice. The message at
    // 295 would leave at 305, so it waits for the next block and goes out at 5.
    EXPECT_EQ(sent(), (std::vector<MidiMessage>{{15, 5}, {210, 2}, {210, 3}, {210, 4}}));

    const MidiMessage fromEditor[] = {{0, 6}};
    client.sendMIDIMessagesFromUI(fromEditor);
    process(client, 100, true);
    // The editor's message is sent but not echoed, or {10, 6} would follow.
    EXPECT_EQ(sent(), (std::vector<MidiMessage>{{0, 6}, {5, 1}}));
}

TEST(IdentifyDAW, TheFirstMatchWins) {
    EXPECT_EQ(identifyDAW("vst3plugintesthost standalone"), DAW::vst3TestHost);
    EXPECT_EQ(identifyDAW("Ardour LIVE"), DAW::live);
    EXPECT_EQ(identifyDAW(""), DAW::unknown);
}

} // namespace
