// The places where a module takes a shortcut, against the long way.

#include "tarsin/engine/bitcrusher.h"
#include "tarsin/engine/compression.h"
#include "tarsin/engine/diffuser.h"
#include "tarsin/engine/eq8.h"

#include <gtest/gtest.h>

#include <random>

namespace tarsin {
namespace {

using zarvo::f64x4;

/// The crossover tree as it is drawn, one biquad after another.
class DrawnTree {
public:
    explicit DrawnTree(const CrossoverTree& tree) : tree_(tree) {}

    double nextSample(double x, const BandGains& gains) {
        // Every section needs a delay of its own. The recursion visits them in the same order for
        // each sample, so counting from zero again gives each one its old state.
        nextState_ = 0;
        return mix(x, 0, numBands, gains);
    }

private:
    double through(double x, const zarvo::BiquadCoeffs& section) {
        return states_[nextState_++].nextSample(x, section);
    }

    double mix(double x, int first, int end, const BandGains& gains) {
        // The gains act only here, behind all the filters, so a jump in them leaves the filter
        // states untouched.
        if (end - first == 1)
            return gains[first] * x;
        const int middle = (first + end) / 2;
        const Crossover& crossover = tree_[middle - 1];
        double low = through(through(x, crossover.lowPass), crossover.lowPass);
        double high = through(through(x, crossover.highPass), crossover.highPass);
        // Each half goes through the all-passes of the other half's crossovers, to keep the two in
        // phase for the sum. With eight bands, the low half takes crossovers 4 to 6 and the high
        // half 0 to 2. One loop serves both only while the halves are equally large.
        for (int i = 0; i < middle - first - 1; ++i) {
            low = through(low, tree_[middle + i].allPass);
            high = through(high, tree_[first + i].allPass);
        }
        low = mix(low, first, middle, gains);
        return low + mix(high, middle, end, gains);
    }

    CrossoverTree tree_;
    // For eight bands: 10 sections at the root, 6 in each half and 4 in each of the four pairs, so
    // 10 + 12 + 16 = 38.
    std::array<zarvo::BiquadDelay, 38> states_;
    int nextState_ = 0;
};

TEST(AbsorptionEQ, EqualsTheCrossoverTreeEvenWhileItsGainsJump) {
    std::minstd_rand random;
    std::uniform_real_distribution<float> uniform(0, 1.5f);
    for (const float sampleRate : {40000.f, 192000.f, 1300000.f}) {
        std::uint32_t seed = 9, sameSeed = seed;
        DrawnTree drawn(designCrossovers(sampleRate, sameSeed, 0.1f));
        AbsorptionEQ eq;
        eq.initialize(sampleRate, INFINITY, 0);
        eq.setBandSplitCoeffs(2, seed, 0.1f);

        BandGains gains;
        for (int frame = 0; frame < 20000; ++frame) {
            if (frame % 1000 == 0) {
                std::ranges::generate(gains, [&] { return uniform(random); });
                eq.setGains(2, gains);
            }
            const double x = uniform(random) - 0.75;
            alignas(zarvo::wideAlignment) f64x4 io[1]{{0, 0, x, 0}};
            eq.nextBuffer(io);
            ASSERT_NEAR(io[0][2], drawn.nextSample(x, gains), 1e-8) << sampleRate;
        }
    }
}

TEST(Compression, BothShortcutsFollowThePowerLaw) {
    CompressionCurve curve;
    for (double level = 1.001; level < 1000; level *= 1.0003) {
        const double exact = std::pow(level, -13.0 / 16);
        ASSERT_NEAR(curve.gainAt(f64x4{1, 1, level, 1})[2] / exact, 1, 3e-9);
        // The limits lie 1e-12 to either side of the exact gain, so this comparison must be far
        // finer than the curve, which may err by 3e-9.
        ASSERT_TRUE(asksForLessThan(level, exact * (1 + 1e-12)));
        ASSERT_FALSE(asksForLessThan(level, exact * (1 - 1e-12)));
    }
}

TEST(BitDepth, ClipsAndTruncatesTowardsZeroUnlessThereAreBitsEnough) {
    const auto crushed = [](double x, double bits) {
        kestal::StereoFrame frame[1]{{x, -x}};
        processBitDepth(frame, bits);
        EXPECT_EQ(frame[0][0], -frame[0][1]);
        return frame[0][0];
    };
    // Three bits give 4 steps per unit: 0.49 * 4 = 1.96 is cut to 1, hence 0.25. At 2.5 bits, 7 is
    // clipped to 1, whose 2.83 steps are cut to 2.
    EXPECT_EQ(crushed(0.49, 3), 0.25);
    EXPECT_DOUBLE_EQ(crushed(7, 2.5), 2 / std::exp2(1.5));
    EXPECT_EQ(crushed(7.1, 21.63), 7.1);
}

TEST(InputDiffuser, ForgetsANaNWhenItIsInitialized) {
    DattorroInputDiffuser diffuser;
    // The NaN has to come out first, which shows that it went through the diffuser that must then
    // forget it.
    for (const double x : {double(NAN), 0.5}) {
        diffuser.initialize(48000, 1, 1);
        double io[]{x};
        diffuser.nextBuffer(io, {1, 0.5f, 0.03f});
        EXPECT_EQ(std::isnan(io[0]), std::isnan(x));
    }
}

} // namespace
} // namespace tarsin
