/*
 * Runs a phase integrator on random frames and demands equal results from two ways of working: by
 * bins against by peaks, then by peaks at once against by peaks in parts. Frames built from one
 * seed hold the same values, so a difference can only come from the method. The last test drives
 * the max-heap alone, in the order append, heapify, raise, pop.
 */
#include "varuz/integration.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace varuz;

namespace {

constexpr int numBins = 1500;

/// Random candidates in runs of every length. `roughness` is the largest step of the log priority.
struct Frame {
    Frame(unsigned seed, float roughness) {
        memory.layOut([&] {
            for (auto* values : {&bins.phasor, &bins.predicted})
                *values = binArray<Complex>(memory, numBins);
            for (auto* values : {&bins.magnitudeFactor, &bins.priority, &bins.offer, &bins.horizontal,
                                 &bins.vertical, &bins.decay})
                *values = binArray<float>(memory, numBins);
            integrator.layOut(memory, numBins);
        });
        bins.agreement = agreement;

        std::mt19937 random(seed);
        const auto uniform = [&] { return static_cast<float>(random() / 4294967296.0); };
        float level = 0;
        for (int m = 0; m < numBins; ++m) {
            // The factor 0.98 keeps the walk within 50 times roughness of zero.
            level = 0.98f * level + roughness * (2 * uniform() - 1);
            const float angle = 7 * uniform();
            bins.phasor[m] = bins.predicted[m] = {std::cos(angle), std::sin(angle)};
            // Has to differ from 1, since the first test counts the ones that integration leaves
            // behind.
            bins.magnitudeFactor[m] = 2;
            bins.priority[m] = std::exp(level);
            bins.offer[m] = bins.priority[m] * 2 * uniform();
            bins.horizontal[m] = bins.priority[m] * uniform();
            bins.vertical[m] = bins.priority[m] * (uniform() - 0.5f);
            bins.decay[m] = uniform() / 2 + 0.5f;
        }
        // Runs are inclusive and leave one bin out between them: 0 to 0, 2 to 3, 5 to 8, 10 to 16.
        // first moves by the old length before length grows, and the last run is clipped at bin
        // 1499.
        for (int first = 0, length = 1; first < numBins; first += length + 1, length += length / 2 + 1)
            integrator.addRun(first, std::min(first + length, numBins) - 1);
    }

    zarvo::MergedAllocation memory;
    std::vector<float> agreement = std::vector(numBins, 1.7f);
    Candidates bins;
    PhaseIntegrator integrator;
};

} // namespace

TEST(PhaseIntegrator, TheShortCutByPeaksSettlesEveryBinAsTheFullHeapDoes) {
    for (const Variant variant : {Variant::first, Variant::second})
        for (const float roughness : {0.1f, 0.5f, 2.0f})
            for (unsigned seed = 0; seed < 5; ++seed) {
                Frame full(seed, roughness), fast(seed, roughness);
                full.integrator.integrateByBins(full.bins, variant);
                fast.integrator.integrateByPeaks(fast.bins, variant);
                // Without this, two integrators that did nothing would also agree.
                EXPECT_GT(std::ranges::count(full.bins.magnitudeFactor, 1.0f), numBins / 5);
                for (int m = 0; m < numBins; ++m)
                    ASSERT_EQ(fast.bins.phasor[m].im, full.bins.phasor[m].im) << roughness << ", bin " << m;
            }
}

TEST(PhaseIntegrator, SettlingByPeaksInPartsGivesWhatItGivesAtOnce) {
    for (const int count : {1, 37, 400}) {
        Frame whole(3, 0.5f), parts(3, 0.5f);
        whole.integrator.integrateByPeaks(whole.bins, Variant::second);
        const int entered = parts.integrator.beginByPeaks(parts.bins);
        // Includes the final call, the one that returns true. With 450 bins entered and a count of
        // 400, two calls are allowed.
        int calls = 1;
        while (!parts.integrator.settleByPeaks(parts.bins, Variant::second, count))
            ++calls;
        EXPECT_GT(calls, 1) << count;
        EXPECT_LE(calls, entered / count + 1) << count;
        for (int m = 0; m < numBins; ++m) {
            ASSERT_EQ(parts.bins.phasor[m].re, whole.bins.phasor[m].re) << count << ", bin " << m;
            ASSERT_EQ(parts.bins.phasor[m].im, whole.bins.phasor[m].im) << count << ", bin " << m;
        }
    }
}

TEST(BinMaxHeap, PopsByFallingKeyAfterRaisesAndKeepsTheEarlierOfEqualKeys) {
    constexpr int count = 101;
    zarvo::MergedAllocation memory;
    BinMaxHeap heap;
    memory.layOut([&] { heap.layOut(memory, count); });
    // 101 is prime, so the keys are 0 to 100 in mixed order, except that bins 3 and 6 get 200
    // instead of 10 and 20.
    for (int bin = 0; bin < count; ++bin)
        heap.append({bin, bin == 3 || bin == 6 ? 200.0f : static_cast<float>(bin * 37 % count)});
    heap.heapifywholeHeapRaw();
    // Bin 0 rises from 0 to 150 and bin 99 from 27 to 200. Three bins now tie at 200 and bin 3
    // must come first; the keys after it run 200, 200, 150.
    heap.raise({0, 150});
    heap.raise({99, 200});

    EXPECT_EQ(heap.pop().bin, 3);
    std::vector<float> keys;
    while (!heap.empty())
        keys.push_back(heap.pop().key);
    ASSERT_EQ(keys.size(), count - 1u);
    EXPECT_TRUE(std::ranges::is_sorted(keys, std::greater{}));
    EXPECT_EQ(keys[2], 150);
}
