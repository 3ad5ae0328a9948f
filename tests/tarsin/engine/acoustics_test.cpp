/*
 * Renders noise and tones through the engine and checks levels, decay times and sample positions.
 * The tests mostly compare a render with a changed setting against one with the usual settings, so
 * many limits are ratios or decibel differences. Two helpers prepare a new Rig for each call, so
 * no tail of one measurement reaches the next.
 */
#include "tarsin/engine/measure.h"

#include <gtest/gtest.h>

namespace tarsin::test {
namespace {

// The caller's settings are applied after the fully wet, vintage-free base, so a test can override
// either of those two values.
Sound wet(const Settings& settings, Sound input) {
    Rig rig({{paramAmount, 100}, {paramVintage, 0}});
    rig.set(settings);
    return rig.render(std::move(input));
}

// Starts from the default settings, not from those of wet, and measures one band of the left
// channel over a 4 s response.
double decayAt(double hz, const Settings& settings) {
    Rig rig(settings);
    return decaySeconds(band(wetResponse(rig, 4).left, hz));
}

TEST(Acoustics, TheTailGrowsWithDecayAndWithSize) {
    const double usual = decayAt(1000, {});
    EXPECT_GT(usual, 2);
    EXPECT_LT(usual, 5);
    EXPECT_LT(decayAt(1000, {{paramDecay, 50}}), 0.7 * usual);
    EXPECT_GT(decayAt(1000, {{paramDecay, 200}}), 1.3 * usual);
    EXPECT_LT(decayAt(1000, {{paramSize, 50}}), 0.7 * usual);
}

TEST(Acoustics, ADampingBandShortensItsOwnOctaveOnly) {
    Rig usual;
    const Channel usualResponse = wetResponse(usual, 0.8).left;
    for (int index = 0; index < numBands; ++index) {
        // Relies on the band parameters being numbered consecutively from paramBandLF.
        Rig damped({{ParamIndex(paramBandLF + index), -12}});
        const Channel response = wetResponse(damped, 0.8).left;
        const auto lossDb = [&](int octave) {
            // Doubles per octave: 125 << 3 is 1000 Hz.
            const double hz = 125 << octave;
            return levelDb(band(usualResponse, hz, 8), 0.4, 0.8) - levelDb(band(response, hz, 8), 0.4, 0.8);
        };
        EXPECT_GT(lossDb(index), 6) << index;
        // The modulo wraps to a valid band far from the damped one, which must stay within 1 dB.
        EXPECT_NEAR(lossDb((index + 4) % numBands), 0, 1) << index;
    }
}

TEST(Acoustics, PredelayHoldsBackTheReverbButNotTheEarlyReflections) {
    const auto onset = [](const Settings& settings) {
        const Channel output = wet(settings, noise(frames(0.4))).left;
        // Compares with exact zero, so the output has to be completely silent before the onset.
        return std::ranges::find_if(output, [](float x) { return x != 0; }) - output.begin();
    };
    // 48 samples per unit of predelay: 20 * 48 = 960 and 250 * 48 = 12000.
    EXPECT_EQ(onset({{paramPredelay, 20}}) - onset({}), 960);
    EXPECT_EQ(onset({{paramPredelay, 250}}) - onset({}), 12000);
    // With the early reflections turned up, the first sound comes after the engine's two samples
    // of latency, however long the predelay is.
    EXPECT_EQ(onset({{paramPredelay, 250}, {paramEarly, 0}}), 2);
}

TEST(Acoustics, EachShimmerModeAddsItsOwnInterval) {
    constexpr double hz = 880, intervals[]{12, 6, -12, -6};
    for (int mode = 0; mode < std::ssize(intervals); ++mode) {
        const Channel output =
            wet({{paramShimmer, 50}, {paramShimmerMode, double(mode)}}, tone(hz, frames(1.5))).left;
        const auto levelAt = [&](double semitones) {
            // For 880 Hz, 12 semitones up is 1760 Hz and 12 down is 440 Hz.
            return levelDb(band(output, hz * std::exp2(semitones / 12), 20), 0.5, 1.5);
        };
        EXPECT_GT(levelAt(intervals[mode]), levelAt(0) - 20) << mode;
        // The opposite interval must be far weaker, so a shift in the wrong direction fails.
        EXPECT_LT(levelAt(-intervals[mode]), levelAt(intervals[mode]) - 25) << mode;
    }
}

TEST(Acoustics, TheGateLetsTheBodyThroughAndCutsTheTail) {
    const Sound burst = noise(frames(0.5), 0.5f).paddedTo(frames(3));
    const Channel open = wet({}, burst).left, gated = wet({{paramGate, -60}}, burst).left;
    EXPECT_NEAR(levelDb(gated, 0.3, 0.5), levelDb(open, 0.3, 0.5), 0.5);
    EXPECT_LT(levelDb(gated, 2.5, 3), levelDb(open, 2.5, 3) - 30);
}

TEST(Acoustics, TheDuckerMakesRoomForTheInputAndThenLetsGo) {
    const Sound phrase = noise(frames(1), 0.5f).paddedTo(frames(4));
    const Channel plain = wet({}, phrase).left, ducked = wet({{paramDuck, -50}}, phrase).left;
    // A gain of 0.3 is about -10.5 dB, so the ducking has to lie between that and -7 dB.
    const double deepestDb = 20 * std::log10(0.3);
    const double duckedDb = levelDb(ducked, 0.5, 1) - levelDb(plain, 0.5, 1);
    EXPECT_LT(duckedDb, -7);
    EXPECT_GT(duckedDb, deepestDb);
    EXPECT_NEAR(levelDb(ducked, 3.5, 4), levelDb(plain, 3.5, 4), 0.3);
}

TEST(Acoustics, WidthScalesTheSidesAgainstTheMiddle) {
    const auto sideToMidDb = [](double width) {
        auto sound = wet({{paramWidth, width}}, noise(frames(1)));
        // Turns left into the side and right into the middle in place. exchange returns the old
        // left: 3 and 1 become 2 and 4.
        for (std::size_t i = 0; i < sound.size(); ++i)
            sound.right[i] = std::exchange(sound.left[i], sound.left[i] - sound.right[i]) + sound.right[i];
        return levelDb(sound.left, 0, 1) - levelDb(sound.right, 0, 1);
    };
    EXPECT_EQ(sideToMidDb(0), off);
    // Twice the width doubles the sides: 20 * log10(2) = 6.02 dB.
    EXPECT_NEAR(sideToMidDb(200) - sideToMidDb(100), 6.02, 0.01);
}

TEST(Acoustics, SwitchedOffItIsTheInputTwoSamplesLate) {
    const Sound input = noise(1000);
    for (const Setting setting : {Setting{paramAmount, 0}, Setting{paramEnabled, false}})
        for (const int numInputs : {1, 2}) {
            // The output level of -20 must have no effect here, since the samples are compared
            // exactly with the input.
            const Sound output = Rig({setting, {paramOut, -20}}, rate, 128, numInputs).render(input);
            // With one input, both outputs carry the left channel.
            const Channel& right = numInputs == 2 ? input.right : input.left;
            EXPECT_TRUE(std::equal(output.left.begin() + 2, output.left.end(), input.left.begin()));
            EXPECT_TRUE(std::equal(output.right.begin() + 2, output.right.end(), right.begin()));
        }
}

TEST(Acoustics, HQKeepsTheLatencyAndTheRoom) {
    const Sound input = tone(200, 2000), output = Rig({{paramAmount, 0}, {paramHQ, true}}).render(input);
    // Starting at 100 leaves out the beginning of the tone and keeps i - 2 in range.
    for (std::size_t i = 100; i < input.size(); ++i)
        ASSERT_NEAR(output.left[i], input.left[i - 2], 0.002); // a sample more or less would make 0.006
    EXPECT_NEAR(decayAt(1000, {{paramHQ, true}}) / decayAt(1000, {}), 1, 0.1);
}

} // namespace
} // namespace tarsin::test
