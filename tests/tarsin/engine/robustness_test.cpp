#include "support/allocations.h"
#include "tarsin/engine/measure.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <optional>
#include <random>

namespace tarsin::test {
namespace {

/// Sends a quarter of the parameters to an end of their range, or anywhere.
void jump(Rig& rig, std::minstd_rand& random) {
    for (int index = 0; index < numParameters; ++index) {
        const double anywhere = double(random() % 1000) / 999, places[]{0, 1, anywhere};
        if (index != paramHQ && random() % 4 == 0)
            rig.client.param(index).setFromHost(places[random() % 3]);
    }
}

class AtEveryRate : public testing::TestWithParam<double> {};

TEST_P(AtEveryRate, TheOutputStaysFiniteUnderJumpsOfEveryParameter) {
    std::minstd_rand random{unsigned(std::isfinite(GetParam()) ? std::fabs(GetParam()) : 7)};
    Rig rig;
    for (const int block : {1, 2, 7, 61, 128}) {
        rig.reset(GetParam(), block, 1 + block % 2);
        rig.set({{paramHQ, double(block % 3 == 1)}});
        for (int turn = 0; turn < 20 + block / 2; ++turn) {
            jump(rig, random);
            ASSERT_LT(peakOf(rig.render(noise(1 + random() % 700, 2, random()))), 1e4) << block;
        }
        rig.set({{paramVintage, 0}}); // the crusher clips even a NaN
        ASSERT_LT(peakOf(rig.render(noise(100))), 1e4) << block;
    }
}

INSTANTIATE_TEST_SUITE_P(Hz, AtEveryRate,
                         testing::Values(1000, 1234.5678, 8000, 11025, 22050, 39999, 40000, 44100, 48000,
                                         60000, 96000, 192000, 768000, 1300000));

// Hosts have announced all of these; below a few hundred hertz the pitch shifter's transform would
// have no size, and far above a megahertz the delays could not be allocated.
INSTANTIATE_TEST_SUITE_P(NonsenseHz, AtEveryRate,
                         testing::Values(NAN, -INFINITY, -5, 0, 1, 15, 100, 999, 4e9, INFINITY));

TEST(Robustness, NonFiniteInputIsReadAsSilence) {
    Sound clean = noise(4000), spoilt = clean;
    clean.left[10] = clean.right[200] = clean.left[3000] = 0;
    spoilt.left[10] = NAN;
    spoilt.right[200] = INFINITY;
    spoilt.left[3000] = -INFINITY;
    // Switched off, the engine still runs, and would keep a NaN in its loops for when it is switched on.
    for (const Settings& settings :
         {Settings{{paramEarly, 0}, {paramDuck, -30}}, Settings{{paramEnabled, 0}}}) {
        Rig spoiltRig(settings), cleanRig(settings);
        EXPECT_EQ(spoiltRig.render(spoilt).right, cleanRig.render(clean).right);
        spoiltRig.set({{paramEnabled, 1}});
        cleanRig.set({{paramEnabled, 1}});
        EXPECT_EQ(spoiltRig.render(noise(4000)).right, cleanRig.render(noise(4000)).right);
    }
}

TEST(Robustness, SettingsThatWouldDivergeDoNot) {
    const struct {
        const char* name;
        double sampleRate;
        Settings settings;
        float inputPeak, outputLimit;
    } cases[] = {
        {"de-esser, hot input", 48000, {}, 30, 100},
        {"the largest input", 48000, {{paramEarly, 12}}, std::numeric_limits<float>::max(), 1e11f},
        {"low shelf at 20 Hz", 768000, {{paramLoHz, 20}, {paramLoGain, 13}}, 0.5f, 2},
        {"low shelf at Nyquist", 40001, {{paramLoHz, 20000}, {paramLoGain, -18}}, 0.5f, 2},
        {"crusher at Nyquist", 44100, {{paramVintage, 5.205}}, 0.5f, 2},
        {"every band resonating", 48000, {{paramDecay, 10}, {paramBandLF, 16}, {paramBand1k, 16}}, 0.5f, 10},
    };
    for (const auto& [name, sampleRate, settings, inputPeak, outputLimit] : cases) {
        Rig rig({{paramVintage, 0}}, sampleRate); // the crusher's clipping would hide it all
        rig.set(settings);
        EXPECT_LT(peakOf(rig.render(noise(300000, inputPeak))), outputLimit) << name;
    }
}

TEST(Robustness, ModesWithoutAShiftSendNothing) {
    const Sound input = noise(frames(0.3));
    for (const double mode : {shimmerUnused4, shimmerUnused5})
        EXPECT_EQ(Rig({{paramShimmer, 100}, {paramShimmerMode, mode}}).render(input).left,
                  Rig().render(input).left);
}

TEST(Robustness, BelowTheTanksLowestRateOnlyTheReverbFallsSilent) {
    const Sound input = noise(8000);
    EXPECT_EQ(peakOf(Rig({{paramAmount, 100}}, 32000).render(input)), 0);
    EXPECT_GT(peakOf(Rig({{paramAmount, 100}, {paramEarly, 0}}, 32000).render(input)), 0.1);
}

TEST(Robustness, NothingIsAllocatedAfterTheFirstBlock) {
    Sound sound = noise(4096);
    for (const bool hq : {false, true}) {
        Rig rig({{paramHQ, double(hq)}});
        rig.render(Sound(1));
        std::minstd_rand random;
        const Sound input = sound;
        const support::AllocationCounter allocations;
        for (int turn = 0; turn < 20; ++turn) {
            jump(rig, random);
            rig.process(input, sound);
        }
        EXPECT_EQ(allocations.count(), 0u);
    }
}

// Refuses, in turn, each allocation of two set-ups with HQ and shimmer on and of their first blocks: each
// refusal must end the process by name, never lead to a write through null.
TEST(Robustness, AFailedAllocationStopsTheProcessByName) {
    if (!support::canRefuseAllocations())
        GTEST_SKIP() << "a sanitizer owns the allocator";
    const auto setUpAndPlay = [](const auto& fromHere) {
        Rig rig({{paramHQ, true}, {paramShimmer, 50}}, 96000);
        const Sound input = noise(256);
        Sound output = input;
        fromHere();
        for (const double sampleRate : {1300000.0, 96000.0}) {
            rig.reset(sampleRate, 512);
            rig.process(input, output);
        }
    };
    std::optional<support::AllocationCounter> allocations;
    setUpAndPlay([&] { allocations.emplace(); });
    const std::size_t count = allocations->count();
    ASSERT_GT(count, 10u);
    for (std::size_t refused = 0; refused < count; ++refused)
        ASSERT_DEATH(setUpAndPlay([=] { support::refuseAllocation(refused); }), "out of memory") << refused;
}

// With HQ and shimmer on. Rings sized for eight seconds more than any read reaches would add 25 MiB.
TEST(Robustness, AnInstanceHoldsLittleMoreThanItsReadsReach) {
    if (!support::canRefuseAllocations())
        GTEST_SKIP() << "a sanitizer owns the allocator";
    const auto heapMiB = [] {
        const struct mallinfo2 heap = mallinfo2();
        return double(heap.uordblks + heap.hblkhd) / (1 << 20);
    };
    const double before = heapMiB();
    Rig rig({{paramShimmer, 50}, {paramHQ, true}});
    rig.render(noise(256));
    EXPECT_LT(heapMiB() - before, 10);
}

TEST(Robustness, OnlyAChangedSettingEndsTheTail) {
    Rig rig;
    const auto ringsAfterReset = [&](double sampleRate, int block) {
        rig.render(noise(20000));
        rig.reset(sampleRate, block);
        return peakOf(rig.render(Sound(20000))) > 0;
    };
    EXPECT_TRUE(ringsAfterReset(48000, 128));
    EXPECT_FALSE(ringsAfterReset(44100, 128));
    EXPECT_FALSE(ringsAfterReset(44100, 64));
}

} // namespace
} // namespace tarsin::test
