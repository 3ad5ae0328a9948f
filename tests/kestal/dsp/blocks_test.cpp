/*
 * Feeds the small signal blocks short signals with answers known beforehand and checks samples
 * picked out of the result. The stateful blocks are initialised with the shared rate and then
 * called buffer after buffer, since most checks concern what they carry from one call to the next.
 */
#include "kestal/dsp/fairynoise.h"
#include "kestal/dsp/gainsmoother.h"
#include "kestal/dsp/interpbiquad.h"
#include "kestal/dsp/volumetracker.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

constexpr float rate = 48000;

std::vector<StereoFrame> steady(double seconds, double left, double right = 0) {
    // Adding 0.5 rounds to the nearest frame, so a product a hair under a whole number loses none.
    return std::vector<StereoFrame>(std::size_t(seconds * rate + 0.5), StereoFrame{left, right});
}

TEST(GainSmoother, StartsAtItsTargetOnceAndLaterRisesFromZero) {
    GainSmoother smoother;
    std::vector<double> curve(4800);
    smoother.initialize(rate);
    smoother.nextBuffer(0.5, curve);
    EXPECT_NEAR(curve.front(), 0.5, 1e-12);

    // Only the first initialize lets the curve start at its target. After the second it climbs
    // from zero, is halfway after 230 frames (4.8 ms) and may overshoot slightly before it
    // settles.
    smoother.initialize(rate);
    smoother.nextBuffer(0.5, curve);
    EXPECT_LT(curve.front(), 1e-4);
    EXPECT_NEAR(curve[230], 0.25, 0.01);
    EXPECT_LT(std::ranges::max(curve), 0.503);
    smoother.nextBuffer(0.5, curve);
    EXPECT_EQ(curve.back(), 0.5);
}

TEST(InterpolatedBiquad, StartsAtItsTargetAndGlidesToTheNext) {
    InterpolatedBiquad filter;
    filter.initialize(rate);
    auto first = steady(0.01, 1), second = steady(0.15, 1);
    filter.nextBuffer(first, {.b0 = 2});
    filter.nextBuffer(second, {.b0 = 1});
    EXPECT_EQ(first.front()[0], 2);
    // The gain glides from 2 to 1, and after 0.15 s the remaining distance is 1/e.
    EXPECT_NEAR(second.back()[0], 1 + std::exp(-1), 1e-6);
}

TEST(VolumeTracker, HoldsThePeakAndThenFallsToTheLevel) {
    VolumeTracker tracker;
    tracker.initialize(rate);
    std::array<float, 2> peaks{}, levels{};
    const auto play = [&](const std::vector<StereoFrame>& frames) {
        tracker.nextBuffer(std::span(frames), int(frames.size()) - 1, peaks, levels);
    };
    play(steady(0.4, -1));
    EXPECT_EQ(peaks, (std::array{1.f, 0.f}));
    EXPECT_NEAR(levels[0], 1 - std::exp(-1), 1e-3);
    play(steady(0.001, 2));
    // The peak of 2 still stands after 0.19 s of silence, but 0.06 s later it has dropped to the
    // level.
    play(steady(0.19, 0));
    EXPECT_EQ(peaks[0], 2);
    play(steady(0.06, 0));
    EXPECT_NEAR(peaks[0], levels[0], 0.01);
}

TEST(VolumeTracker, LooksAtEverySixteenthFrameAcrossBlocksAndReadsWhereAsked) {
    VolumeTracker tracker;
    tracker.initialize(rate);
    std::array<float, 2> peaks{}, levels{};
    for (int block = 0; block < 20; ++block) {
        std::array<zarvo::f32x2, 7> ramp;
        for (int i = 0; i < 7; ++i)
            ramp[i] = zarvo::f32x2{0, float(7 * block + i)};
        // Blocks of 7 shift against the grid of 16. Block 4 holds frames 28 to 34 and is read at
        // 31, so it must report 16, not the 32 that follows.
        tracker.nextBuffer<zarvo::f32x2>(ramp, 3, peaks, levels);
        EXPECT_EQ(peaks[1], (7 * block + 3) / 16 * 16);
    }
}

TEST(VolumeTrackerMono, ReducesTheChannelsByItsModeAndReadsNaNWhenNotAsked) {
    using enum VolumeTrackerMono::Mode;
    // For 0.25 and -0.75 the larger magnitude is 0.75, and half the sum has magnitude 0.25.
    for (const auto& [mode, expected] : {std::pair{maximum, 0.75f}, std::pair{scaledSum, 0.25f}}) {
        VolumeTrackerMono tracker;
        tracker.initialize(rate, mode);
        float peak = 0, level = 0;
        tracker.nextBuffer(steady(0.01, 0.25, -0.75), 0, peak, level);
        EXPECT_EQ(peak, expected);
        tracker.nextBuffer(steady(0.01, 0), std::nullopt, peak, level);
        EXPECT_TRUE(std::isnan(peak) && std::isnan(level));
    }
}

TEST(WhiteNoise, SpreadsTheGainAroundOneAndDiffersBetweenTheChannels) {
    std::vector<float> left(10000, 1), right = left;
    WhiteNoise{.amplitude = 0.5f}.nextBuffer(left, right);
    EXPECT_NEAR(std::ranges::min(left), 0.75, 0.001);
    EXPECT_NEAR(std::ranges::max(left), 1.25, 0.001);
    EXPECT_NE(left, right);
}

} // namespace
} // namespace kestal
