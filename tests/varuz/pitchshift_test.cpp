/*
 * Feeds tones and noise through the pitch shifter in blocks of 100 samples and measures what each
 * bus and channel gives. Most tests use a rig that runs the whole input and keeps the later half
 * of the output, past the start-up. The last test compares two ways of driving the shifter:
 * nextBuffer, with input and output in one call, against push, workAhead and readOutput, where the
 * output is read later.
 */
#include "varuz/pitchshift.h"

#include "support/tones.h"

#include <gtest/gtest.h>

using namespace varuz;
using support::amplitudeAt;

namespace {

constexpr float rate = 16000;
constexpr int blockSize = 100;
constexpr int length = 8000;
constexpr int numBuses = 2;

using Signal = std::vector<float>;

// Each run needs a new rig, since output is only ever appended to.
struct Rig {
    Rig() { shifter.initialize(rate, 2, blockSize); }

    /// Keeps the second half of the output.
    void run(const Signal& left, const Signal& right, std::vector<PitchVoice> voices, float stereoLink = 0) {
        for (int start = 0; start < length; start += blockSize) {
            const float* const inputs[] = {&left[start], &right[start]};
            shifter.nextBuffer(inputs, blockSize, voices, stereoLink, quality);
            for (int i = 0; i < 2 * numBuses && start >= length / 2; ++i)
                std::ranges::copy(shifter.busOutput(i / 2, i % 2), std::back_inserter(output[i / 2][i % 2]));
        }
    }

    PitchShifter shifter;
    PitchQuality quality;
    Signal output[numBuses][2];
};

Signal tone(double hz) {
    return support::sineWave(length, hz / rate);
}

/// The gain in decibels that `voice` gives a tone.
double gainDb(const Signal& input, double hz, PitchVoice voice) {
    Rig rig;
    rig.run(input, input, {voice});
    // The output is measured at the shifted frequency and the input at its own, in cycles per
    // sample. Only bus 0 is read, so the voice has to play there.
    return 20 * std::log10(amplitudeAt(rig.output[0][0], hz * voice.pitchRatio[0] / rate) /
                           amplitudeAt(input, hz / rate));
}

} // namespace

TEST(PitchShifter, EveryVoiceAndChannelMovesItsToneByItsOwnRatio) {
    // The four targets differ, 3000 and 1650 Hz on bus 0, 750 and 1100 Hz on bus 1, so a mixed-up
    // bus, channel or ratio misses its tone.
    const double hz[] = {1500, 1100};
    const std::vector<PitchVoice> voices{{0, {2, 1.5f}}, {1, {0.5f, 1}}};
    for (const Variant variant : {Variant::first, Variant::second})
        for (const int overlap : {3, 6}) {
            Rig rig;
            rig.quality.variant = variant;
            rig.quality.overlap = overlap;
            rig.run(tone(hz[0]), tone(hz[1]), voices);
            for (const PitchVoice& voice : voices)
                for (int c = 0; c < 2; ++c) {
                    const double shifted = hz[c] * voice.pitchRatio[c] / rate;
                    EXPECT_GT(support::purityNear(rig.output[voice.outputBus][c], shifted, 2 / rate), 0.9)
                        << "ratio " << voice.pitchRatio[c] << ", overlap " << overlap;
                }
        }
}

TEST(PitchShifter, BandGainsApplyWhereTheToneLands) {
    const PitchVoice plain{0, {2, 2}};
    // The bands split at 500 and 3000 Hz of the shifted sound: 400 Hz lands at 800 and gets 3 dB,
    // 2000 Hz lands at 4000 and gets 6. Judged by the input they would get -12 and 3.
    const PitchVoice shaped{0, {2, 2}, 1, 1, -12, 3, 6, 500, 3000};
    for (const auto& [hz, expectedDb] : {std::pair{120, -12}, {400, 3}, {2000, 6}})
        EXPECT_NEAR(gainDb(tone(hz), hz, shaped) - gainDb(tone(hz), hz, plain), expectedDb, 0.1) << hz;
}

TEST(PitchShifter, FormantCorrectionHoldsBackAToneThatLeavesTheEnvelope) {
    const auto gainWith = [](float amount) {
        return gainDb(tone(600), 600, {0, {1.5f, 1.5f}, 0.7f, amount});
    };
    // At amount 0 the factor 0.7 must have no effect, so the gain equals that of a voice that
    // leaves both out.
    EXPECT_NEAR(gainWith(0), gainDb(tone(600), 600, {0, {1.5f, 1.5f}}), 0.01);
    EXPECT_LT(gainWith(1), gainWith(0) - 12);
}

TEST(PitchShifter, LinkedChannelsKeepAPannedSoundInItsPlace) {
    const Signal left = support::whiteNoise(length);
    Signal right = left;
    // Division by 4 is exact in binary, so right is a true scaled copy of left.
    for (float& sample : right)
        sample /= 4;
    Rig rig;
    rig.run(left, right, {{0, {1.3f, 1.3f}}}, 1);
    for (std::size_t i = 0; i < rig.output[0][0].size(); ++i)
        ASSERT_NEAR(rig.output[0][1][i], rig.output[0][0][i] / 4, 1e-6);
}

TEST(PitchShifter, ReadoutWaitsForAFrameAndThenShowsTheShiftedTone) {
    const Signal input = tone(1000);
    const PitchVoice voices[] = {{0, {1, 1}}, {1, {3, 3}}};
    // Eleven points from 0 to 10000 Hz lie 1000 Hz apart. The second voice moves the tone to 3000
    // Hz, index 3; index 9 is 9000 Hz, above the 8000 Hz this rate can carry, and shows the floor
    // of -140.
    float levels[11] = {};
    const PitchShifter::Readout readout{0, 1, levels, 0, 10000};
    Rig rig;
    const auto serves = [&](int block) {
        const float* const inputs[] = {&input[block * blockSize], &input[block * blockSize]};
        return rig.shifter.nextBuffer(inputs, blockSize, voices, 0, rig.quality, &readout);
    };
    int block = 0;
    // Seven blocks hold 700 samples, too few for a frame, so the eighth call is the first to
    // return true. The limit of 20 ends the loop if none does.
    while (block < 20 && !serves(block))
        ++block;
    EXPECT_EQ(block, 7); // the first frame is 768 samples long
    EXPECT_EQ(std::ranges::max_element(levels) - levels, 3);
    EXPECT_EQ(levels[9], -140);
}

// Recorded from a plain scalar version with a full heap, which this one follows to -145 dB.
TEST(PitchShifter, StereoVoicesWithFormantsSoundAsTheyAlwaysHave) {
    constexpr float recorded[] = {-0.445210f, 0.512758f, 0.222105f,  -0.540868f, 0.244968f,  -0.472751f,
                                  0.343938f,  0.242942f, -0.022956f, -0.204240f, -1.065950f, -0.495278f};
    Rig rig;
    rig.run(support::whiteNoise(length, 1), support::whiteNoise(length, 2),
            {{0, {1.5f, 1.4f}, 1.2f, 0.8f}, {1, {0.7f, 0.7f}, 1, 1, 3, -2, 5}}, 0.6f);
    // Takes buses and channels in turn: i = 3 reads bus 1 right at 993, and i = 11 reads it at
    // 3641, within the 4000 samples kept.
    for (std::size_t i = 0; i < std::size(recorded); ++i)
        EXPECT_NEAR(rig.output[i / 2 % 2][i % 2][i * 331], recorded[i], 1e-4) << i;
}

// A caller that reads the output later lets the work wait, and every schedule of it gives the same
// samples: stereo voices on two buses, one with formants, whose ratios glide from block to block.
TEST(PitchShifter, WorkThatWaitsForLaterBlocksGivesTheSameOutput) {
    const Signal left = support::whiteNoise(length, 1), right = support::whiteNoise(length, 2);
    const auto voicesAt = [](int start) {
        const float glide = 1 + static_cast<float>(start) / length;
        return std::vector<PitchVoice>{{0, {1.5f * glide, 1.4f}, 1.2f, 0.8f},
                                       {1, {0.7f, 0.7f * glide}, 1, 1, 3}};
    };
    const auto blockOf = [&](int start) { return std::array{&left[start], &right[start]}; };
    const PitchQuality quality;

    PitchShifter direct;
    direct.initialize(rate, 2, blockSize);
    Signal expected[numBuses][2];
    for (int start = 0; start < length; start += blockSize) {
        direct.nextBuffer(blockOf(start), blockSize, voicesAt(start), 0.6f, quality);
        for (int i = 0; i < 2 * numBuses; ++i)
            std::ranges::copy(direct.busOutput(i / 2, i % 2), std::back_inserter(expected[i / 2][i % 2]));
    }

    // The reads trail the input by the lag less a block; a trail longer than that leaves the reads to
    // finish the frames.
    for (const auto& [lag, trail] : {std::pair{100, 1}, {200, 101}, {500, 401}, {500, 0}, {500, 5000}}) {
        // Trails 1, 101 and 401 are one sample more than the lag less a block, which is 0, 100 and
        // 400. The trails 0 and 5000 try the extremes.
        PitchShifter later;
        later.initialize(rate, 2, blockSize, maxVoices, maxBuses, lag + blockSize);
        Signal output[numBuses][2];
        for (int start = 0; start < length + lag; start += blockSize) {
            // The read comes before the push, so the input is lag samples ahead of the start of
            // the block being read. Once the input ends, the loop runs on for lag samples to fetch
            // the rest.
            if (start >= lag) {
                later.readOutput(blockSize);
                for (int i = 0; i < 2 * numBuses; ++i)
                    std::ranges::copy(later.busOutput(i / 2, i % 2),
                                      std::back_inserter(output[i / 2][i % 2]));
            }
            if (start < length) {
                later.push(blockOf(start), blockSize, voicesAt(start), 0.6f, quality);
                later.workAhead(trail, blockSize);
            }
        }
        for (int i = 0; i < 2 * numBuses; ++i)
            EXPECT_EQ(output[i / 2][i % 2], expected[i / 2][i % 2]) << "lag " << lag << ", trail " << trail;
    }
}
