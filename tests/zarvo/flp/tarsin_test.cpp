// The FL Studio client around the product itself: the audio, the state and the parameters that the host
// sees, against the same client driven directly.

#include "standinhost.h"
#include "support/allocations.h"
#include "tarsin/engine/client.h"
#include "zarvo/client/params.h"
#include "zarvo/core/binary.h"
#include "zarvo/core/fpcontrol.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

using namespace flptest;
using tarsin::TarsinClient;

namespace {

constexpr int sampleRate = 48000, blockFrames = 256;

/// Interleaved, different in the two channels, and the same on every platform.
std::vector<float> noise(int frames, std::uint32_t seed = 1) {
    std::vector<float> sound(2 * frames);
    for (float& sample : sound) {
        // The seed must not be 0: shifts and exclusive-ors would keep it there, and every sample
        // would be -0.25. Left and right take successive numbers, which makes the channels differ.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        // The upper 24 bits fit a float exactly. Divided by 2^23 they run from 0 to just below 2,
        // so the samples lie from -0.25 to just below 0.25.
        sample = 0.25f * (float(seed >> 8) / (1 << 23) - 1);
    }
    return sound;
}

/// The client as the VST3 client drives it: a reset to the host's block, then the blocks in turn, each
/// no longer than announced.
std::vector<float> renderDirectly(TarsinClient& client, std::span<const float> input,
                                  std::span<const int> pieces) {
    const zarvo::FPControl guard;
    // Has to use the same rate and block as the fixture's `load`, or the two renders could not be
    // compared sample by sample.
    client.resetFromHost(sampleRate, blockFrames, 2, 2);
    const int frames = int(input.size() / 2);
    std::vector<float> output(input.size());
    std::vector<float> left(blockFrames), right(blockFrames), outLeft(blockFrames), outRight(blockFrames);
    std::int64_t position = 0;
    for (int at = 0, piece = 0; at < frames; ++piece) {
        // Slices start afresh with each piece instead of running across pieces: 257 frames become
        // 256 and 1, and 700 become 256, 256 and 188. The comparison with the plug-in depends on
        // the same cuts.
        const int pieceEnd = std::min(frames, at + pieces[piece % pieces.size()]);
        for (; at < pieceEnd;) {
            const int block = std::min(blockFrames, pieceEnd - at);
            for (int i = 0; i < block; ++i) {
                // The output buffers start out holding the input too, so every block begins with
                // defined contents in both.
                outLeft[i] = left[i] = input[2 * (at + i)];
                outRight[i] = right[i] = input[2 * (at + i) + 1];
            }
            const float* inputs[]{left.data(), right.data()};
            float* outputs[]{outLeft.data(), outRight.data()};
            // A stopped transport at tempo 120, with a position that still counts the frames
            // rendered so far.
            client.processAudioFromHost(inputs, outputs, block, {120, position, false});
            for (int i = 0; i < block; ++i) {
                output[2 * (at + i)] = outLeft[i];
                output[2 * (at + i) + 1] = outRight[i];
            }
            at += block;
            position += block;
        }
    }
    return output;
}

struct TarsinTest : testing::Test {
    // The host comes first so that it is destroyed last, after the instance that refers to it.
    StandInHost host;
    Instance plug = load(zarvo::mallocNew<TarsinClient>(), host, sampleRate, blockFrames);
    TarsinClient& client = clientOf<TarsinClient>(*plug);

    /// As a state holds them.
    std::vector<float> normalizedValues(const zarvo::Client& of) const {
        std::vector<float> values;
        for (int i = 0; i < of.numParams(); ++i)
            values.push_back(of.param(i).getNormalized());
        return values;
    }
};

double peakOf(std::span<const float> sound) {
    double peak = 0;
    // Silence and an empty span both give 0.
    for (const float sample : sound)
        peak = std::max(peak, double(std::abs(sample)));
    return peak;
}

// Pieces longer than the host's block are cut into blocks, so every piece length renders the same.
TEST_F(TarsinTest, RendersWhatTheClientRendersDirectly) {
    constexpr int preset = 2;
    ASSERT_TRUE(client.presetBank().isValidPresetIndex(preset));
    plug->Dispatcher(message::setPreset, preset, 0);
    // A client without any plug-in around it, given the same preset. The comparison below makes
    // sure that both start from equal values, so that a later difference can only come from the
    // rendering.
    TarsinClient direct;
    direct.presetBank().loadPresetFromHost(preset);
    ASSERT_EQ(normalizedValues(client), normalizedValues(direct));

    const auto input = noise(sampleRate / 2);
    // Lengths below, at and just above the block of 256, a single frame, and pieces several blocks
    // long. One round is 3069 frames, so the 24000 frames go through it more than seven times.
    const int hostPieces[] = {100, 256, 700, 1, 1500, 255, 257};
    const auto heard = renderEffect(*plug, input, hostPieces);
    const auto expected = renderDirectly(direct, input, hostPieces);
    // Two silent renders would be equal as well, so the end of the sound, its last 6000 frames,
    // must be audible.
    EXPECT_GT(peakOf(std::span(heard).last(sampleRate / 4)), 1e-3);
    // Exact equality, without tolerance: the wrapper may not alter a single bit of the audio.
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(host.messagesOf(hostMessage::setLatency),
              (std::vector<StandInHost::Message>{{30, 0, client.latencySamples(sampleRate)}}));
}

TEST_F(TarsinTest, ADisabledEffectPassesItsInputOn) {
    plug->Dispatcher(message::setEnabled, 0, 0);
    const auto input = noise(1000);
    const int pieces[] = {333};
    // The helper's output starts as zeros, so equality means that the plug-in copied its input
    // across, also in the last piece of a single frame.
    EXPECT_EQ(renderEffect(*plug, input, pieces), input);
    plug->Dispatcher(message::setEnabled, 0, 1);
    // Shows that the equality above came from the switch and not from settings that leave the
    // sound as it is.
    EXPECT_NE(renderEffect(*plug, input, pieces), input);
}

// Nothing ever collects MIDI for an effect that takes none, so it used to pile up for as long as it came.
TEST_F(TarsinTest, KeepsNoMIDIThatItDoesNotTake) {
    // Starts counting after the fixture has been built, so its allocations are left out; the loop
    // itself makes none of its own.
    const support::AllocationCounter allocations;
    for (int note = 0; note < 100000; ++note) {
        int message = 0x7F0090 | (note % 128) << 8;
        plug->MIDIIn(message);
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(TarsinTest, AnswersTheHostsQuestions) {
    EXPECT_EQ(client.numParams(), 44);
    EXPECT_EQ(plug->Dispatcher(message::paramInfo, 0, 0), 352);
    EXPECT_EQ(plug->Dispatcher(message::providesParamInfo, 0, 0), 1);
    EXPECT_EQ(plug->Dispatcher(message::flush, 0, 0), 0);
    for (int i = 0; i < client.numParams(); ++i)
        EXPECT_EQ(plug->Dispatcher(message::isDiscrete, i, 0), client.param(i).isDiscrete() ? 1 : 0) << i;
    EXPECT_EQ(host.messagesOf(hostMessage::setNumPresets),
              (std::vector<StandInHost::Message>{{9, 0, client.presetBank().numPresets()}}));
    // The effect must not ask for MIDI at all: neither message may have been sent, not even to
    // decline.
    EXPECT_TRUE(host.messagesOf(hostMessage::wantMIDIInput).empty());
    EXPECT_TRUE(host.messagesOf(hostMessage::activateMIDIOut).empty());
}

// What the host reads of a parameter, written back, changes nothing.
TEST_F(TarsinTest, ParametersRoundTripThroughTheirPlainValues) {
    plug->Dispatcher(message::setPreset, 3, 0);
    const auto before = normalizedValues(client);
    for (int i = 0; i < client.numParams(); ++i) {
        // The plain value is an int for discrete parameters and the bits of a float for the
        // others, so it can be handed back as it is without knowing which kind it is.
        const int plain = plug->ProcessParam(i, 0, paramFlag::get);
        plug->ProcessParam(i, plain, paramFlag::update);
        EXPECT_NEAR(client.param(i).getNormalized(), before[i], 1e-6) << client.param(i).name();
        const int again = plug->ProcessParam(i, 0, paramFlag::get);
        // Whole numbers must return exactly. A continuous value passes through its normalized form
        // on the way, which may cost the last digits, so it is compared as a float with a small
        // tolerance.
        if (client.param(i).isDiscrete())
            EXPECT_EQ(again, plain) << client.param(i).name();
        else
            EXPECT_FLOAT_EQ(std::bit_cast<float>(again), std::bit_cast<float>(plain))
                << client.param(i).name();
    }
}

TEST_F(TarsinTest, NamesCarryTheirUnits) {
    for (int i = 0; i < client.numParams(); ++i) {
        const zarvo::Parameter& param = client.param(i);
        char name[256], value[256], display[256];
        plug->GetName(nameSection::paramName, i, 0, name);
        plug->GetName(nameSection::paramValue, i, 0, value);
        param.toDisplayN(display);
        EXPECT_EQ(std::string(name), param.name());
        // Value and unit are joined without a space, and the unit may be empty.
        EXPECT_EQ(std::string(value), std::string(display) + std::string(param.label()));
    }
}

TEST_F(TarsinTest, SavesAndRestoresItsStateByteForByte) {
    plug->Dispatcher(message::setPreset, 4, 0);
    // Flips the lowest bit of the plain value, so that the state to be saved is no longer just the
    // preset: a 4 would become a 5.
    plug->ProcessParam(3, plug->ProcessParam(3, 0, paramFlag::get) ^ 1, paramFlag::update);
    const auto saved = saveState(*plug);
    ASSERT_GT(saved.size(), 8u);
    // A state begins with four characters and a length of four bytes, lowest byte first. The
    // bank's own chunk follows from byte 8, and the length counts that chunk alone.
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 4), "ZFL0");
    zarvo::Vec<std::uint8_t> chunk;
    client.presetBank().writeStateChunk(chunk);
    EXPECT_EQ(std::vector(saved.begin() + 8, saved.end()), std::vector(chunk.begin(), chunk.end()));
    EXPECT_EQ(saved[4] | saved[5] << 8 | saved[6] << 16 | saved[7] << 24, int(chunk.size()));

    StandInHost otherHost;
    Instance other = load(zarvo::mallocNew<TarsinClient>(), otherHost, sampleRate, blockFrames);
    restoreState(*other, saved);
    // Saving again from the second instance must give the same bytes, so nothing was lost or
    // rounded on the way in.
    EXPECT_EQ(saveState(*other), saved);
    EXPECT_EQ(normalizedValues(clientOf<TarsinClient>(*other)), normalizedValues(client));

    const auto input = noise(4000, 9);
    // Neither instance has rendered before, so both start from the same point; each piece of 512
    // is two blocks.
    const int pieces[] = {512};
    EXPECT_EQ(renderEffect(*other, input, pieces), renderEffect(*plug, input, pieces));
}

// A state is taken whole or not at all, and its length word alone never makes the client ask the stream
// for more than a small piece.
TEST_F(TarsinTest, RefusesStatesThatDoNotHold) {
    plug->Dispatcher(message::setPreset, 1, 0);
    const auto good = saveState(*plug);
    plug->Dispatcher(message::setPreset, 0, 0);
    const auto before = saveState(*plug);
    // If the two states were equal, a wrongly accepted one could not be told from a refused one.
    ASSERT_NE(good, before);

    // Builds a state whose length word and real size can disagree: the word at bytes 4 to 7 is
    // replaced, then the end is cut off at `keep` bytes.
    const auto withLength = [&](std::int32_t length, std::size_t keep) {
        auto bytes = good;
        const auto word = zarvo::toBytes(length, std::endian::little);
        std::copy(word.begin(), word.end(), bytes.begin() + 4);
        bytes.resize(std::min(keep, bytes.size()));
        return bytes;
    };
    const auto otherMagic = [&] {
        auto bytes = good;
        bytes[3] = '1';
        return bytes;
    }();
    // The true length of the chunk, without the eight bytes of header.
    const std::int32_t length = std::int32_t(good.size() - 8);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"another magic", otherMagic},
        {"a short header", std::vector(good.begin(), good.begin() + 7)},
        {"nothing", {}},
        {"a negative length", withLength(-1, good.size())},
        {"the most negative length", withLength(std::numeric_limits<std::int32_t>::min(), good.size())},
        {"a huge length", withLength(std::numeric_limits<std::int32_t>::max(), good.size())},
        {"a length past the limit", withLength(FLPCLient::maxStateBytes + 1, good.size())},
        {"a long length, short data", withLength(FLPCLient::maxStateBytes, good.size())},
        {"a chunk cut short", withLength(length, good.size() - 1)},
        {"a chunk cut shorter than it says", withLength(length - 1, good.size() - 1)},
    };
    for (const auto& each : cases) {
        MemoryStream stream(each.bytes);
        plug->SaveRestoreState(&stream, false);
        // No case resets the plug-in for the next, so every refusal has to leave the state of
        // preset 0 exactly as it was.
        EXPECT_EQ(saveState(*plug), before) << each.what;
        // At most 65536 bytes may be asked for in one read, even where the length word claims
        // about two billion.
        EXPECT_LE(stream.largestRead, 1u << 16) << each.what;
    }
    // The unchanged state is taken after all the refusals, so they were due to the damage and not
    // to the state.
    restoreState(*plug, good);
    EXPECT_EQ(saveState(*plug), good);
}

TEST_F(TarsinTest, TheHostHearsTheEditorsEditsAsFloats) {
    zarvo::Parameter& param = client.param(5);
    param.beginParamEdit();
    param.setFromGUINormalized(0.125);
    param.endParamEdit();
    // A discrete parameter may settle on its nearest step instead of 0.125, hence the wide
    // tolerance. The host must hear what the parameter really holds, so the expected number is
    // read back from it.
    EXPECT_NEAR(param.getNormalized(), 0.125, 0.1);
    EXPECT_EQ(host.paramChanges, (std::vector<StandInHost::ParamChange>{
                                     {5, std::bit_cast<std::int32_t>(float(param.getNormalized()))}}));
    EXPECT_FALSE(host.sawOtherTag);
}

} // namespace
