/*
 * Compares resize with a slow, direct evaluation of the same filters. The filtered function
 * computes one target sample in double precision from a ResizeKernel, and nesting it, rows outside
 * and columns inside, gives the expected picture for both directions. The kernels themselves are
 * checked first against fixed values and sums, because a wrong kernel would affect both sides of
 * the comparison alike. The remaining tests cover plain copies, alpha and gamma, and several
 * filters running at once.
 */
#include "vexim/resize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>

namespace vexim {
namespace {

using enum ResizeFilter;
using enum ResizeLayout;
using enum ResizeSamples;

struct Size {
    int width, height;
};

template <class Sample>
std::vector<Sample> resized(const std::vector<Sample>& source, Size from, Size to,
                            const ResizeOptions& options) {
    // Every layout other than oneChannel has four samples to a pixel, and the rows are packed on
    // both sides.
    const int channels = options.layout == oneChannel ? 1 : 4;
    const int pixelSize = channels * sizeof(Sample);
    std::vector<Sample> target(to.width * to.height * channels);
    // A failed resize is reported here, but the zero-filled target is still returned, so the
    // caller's comparisons go on to fail as well.
    EXPECT_TRUE(resize({source.data(), from.width, from.height, from.width * pixelSize},
                       {target.data(), to.width, to.height, to.width * pixelSize}, options));
    return target;
}

std::vector<std::uint16_t> noise(Size size) {
    std::vector<std::uint16_t> samples(size.width * size.height);
    // The values run from 20000 to 44999. That leaves room on both sides for filters with negative
    // lobes to overshoot, so the unclamped textbook sum can be compared directly. The generator
    // has its default seed, so equal sizes get equal noise.
    std::ranges::generate(samples,
                          [random = std::minstd_rand()]() mutable { return 20'000 + random() % 25'000; });
    return samples;
}

/// One target sample as the textbook has it: the normalised sum over a source that repeats its edges.
template <class SampleAt>
double filtered(ResizeKernel kernel, int position, int from, int to, SampleAt sampleAt) {
    // Shrinking widens the kernel by from / to; enlarging leaves it at its own width. Pixel
    // centres are what get mapped: going from 24 to 12, target 0 has its centre at 0.5 * 2 - 0.5 =
    // 0.5, halfway between source samples 0 and 1.
    const double stretch = std::max(1.0, double(from) / to), centre = (position + 0.5) * from / to - 0.5;
    const float scale = float(std::min(from, to)) / float(std::max(from, to));
    double sum = 0, total = 0;
    // Six kernel units on each side take in the support of every kernel used here, and weights
    // beyond it are 0. Indices outside the source are clamped for reading only, so the edge sample
    // counts once for each position it stands in for.
    for (int i = int(centre - 6 * stretch); i <= centre + 6 * stretch; ++i) {
        const double weight = kernel.weight(float((i - centre) / stretch), scale, kernel.user);
        // Skipping zero weights also saves a whole inner sum when sampleAt is itself a call to
        // filtered.
        if (weight != 0)
            sum += weight * sampleAt(std::clamp(i, 0, from - 1));
        total += weight;
    }
    // Dividing by the total lets kernels be given at any scale.
    return sum / total;
}

void expectTextbookResult(ResizeFilter filter, ResizeKernel across, ResizeKernel down, Size from, Size to) {
    const auto source = noise(from);
    // The across kernel goes along with every filter, but a custom one needs it and uses it in
    // both directions. That is why the custom case passes the same kernel twice.
    const auto target = resized(source, from, to, {oneChannel, uint16, filter, across});
    for (int y = 0; y < to.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
            const double expected = filtered(down, y, from.height, to.height, [&](int row) {
                return filtered(across, x, from.width, to.width,
                                [&](int column) { return source[row * from.width + column]; });
            });
            ASSERT_NEAR(target[y * to.width + x], expected, 1.0)
                << "filter " << int(filter) << ", " << from.width << " to " << to.width << " at " << x << ", "
                << y;
        }
    }
}

TEST(Kernels, HaveTheirKnownValues) {
    // The values hold for scale 1. For lanczos2 at 0.5 the weight is sinc(0.5) * sinc(0.25) =
    // 0.63662 * 0.90032 = 0.57316.
    const std::tuple<ResizeFilter, float, float> cases[] = {{lanczos2, 0, 1},
                                                            {lanczos2, 0.5f, 0.573159f},
                                                            {lanczos2_5, 2.25f, 0.010933f},
                                                            {lanczos2_5, 2.6f, 0},
                                                            {lanczos3, 2, 0},
                                                            {lanczos3, 1.5f, -0.135095f},
                                                            {lanczos4, 3.5f, -0.012661f},
                                                            {mk2013, 0, 0.75f},
                                                            {mk2013, 0.5f, 0.5f},
                                                            {mks2013, 0, 1.0625f},
                                                            {mks2013, 1.5f, -0.125f},
                                                            {mks2013, 2.5f, 0},
                                                            {mks2013_hs, 0, 1.01875f},
                                                            {mks2021, 0, 1.0017362f},
                                                            {mks2021, 1, 0},
                                                            {mks2021, 4.5f, 0}};
    // Both signs of the distance are tried, since the kernels have to be symmetric.
    for (const auto& [filter, distance, weight] : cases)
        for (const float side : {distance, -distance})
            EXPECT_NEAR(kernelOf(filter).weight(side, 1, nullptr), weight, 2e-6)
                << int(filter) << " at " << side;
}

// Since filtered divides by the total weight, a constant factor too many would go unnoticed in the
// textbook comparison; here it would show.
TEST(Kernels, TheMagicOnesSumToOneWithinTheirSupport) {
    for (const ResizeFilter filter : {mk2013, mks2013_hs, mks2013, mks2021}) {
        const ResizeKernel kernel = kernelOf(filter);
        const float support = kernel.support(1, nullptr);
        for (const float phase : {0.0f, 0.2f, 0.45f}) {
            float sum = 0;
            // Visits the points one sample apart that fall within the support, which are the
            // weights a target pixel would use at this phase.
            for (float distance = phase - support; distance < support; ++distance)
                sum += kernel.weight(distance, 1, nullptr);
            EXPECT_NEAR(sum, 1, 1e-5) << int(filter);
        }
    }
}

TEST(Resize, EveryFilterMatchesTheTextbook) {
    // Covers shrinking, enlarging, one of each, single-pixel sources and targets, a change in one
    // direction only, and no change at all.
    const std::pair<Size, Size> sizes[] = {{{24, 18}, {12, 9}},  {{23, 7}, {10, 16}}, {{5, 30}, {15, 10}},
                                           {{1, 1}, {3, 2}},     {{19, 3}, {1, 1}},   {{9, 9}, {9, 5}},
                                           {{21, 20}, {20, 21}}, {{9, 7}, {9, 7}}};
    // Relies on the filters from box up to point having consecutive numbers; one added between
    // them is tested without further change.
    for (int number = int(box); number < int(point); ++number) {
        const ResizeKernel kernel = kernelOf(ResizeFilter(number));
        for (const auto& [from, to] : sizes)
            expectTextbookResult(ResizeFilter(number), kernel, kernel, from, to);
    }
    // The automatic filter chooses for each direction: 23 to 10 shrinks and gets mitchell, 7 to 16
    // grows and gets catmullRom.
    expectTextbookResult(automatic, kernelOf(mitchell), kernelOf(catmullRom), {23, 7}, {10, 16});

    // The kernel reads its radius through the user pointer, so this variable must outlive the
    // calls. At whole distances the weights are 0.5, 1.5 and 0.5, a sum of 2.5, so the resizer has
    // to normalise them itself.
    float radius = 1.5f;
    const ResizeKernel tent = {
        [](float x, float, void* user) { return std::max(0.0f, *static_cast<float*>(user) - std::abs(x)); },
        [](float, void* user) { return *static_cast<float*>(user); }, &radius};
    expectTextbookResult(custom, tent, tent, {23, 7}, {10, 16});
}

double linearFromSrgb(double sample) {
    const double v = sample / 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double srgbFromLinear(double v) {
    // Negative lobes can push a sum outside 0 to 1, where the power function or the result would
    // be out of range.
    v = std::clamp(v, 0.0, 1.0);
    return 255 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

// The added kernels reach the resizer through a table of its own, which every layout and type of
// sample must find: 16-bit channels filtered apart, and 8-bit colours filtered in linear light.
TEST(Resize, AddedKernelsServeEveryLayoutAndSampleType) {
    const Size from = {23, 7}, to = {10, 16};
    std::minstd_rand random;
    std::vector<std::uint16_t> deep(from.width * from.height * 4);
    std::ranges::generate(deep, [&] { return std::uint16_t(random()); });
    // With alpha at 255 everywhere, weighting by alpha changes nothing, so each colour can be
    // expected from its own channel alone.
    std::vector<std::uint8_t> opaque(from.width * from.height * 4);
    for (std::size_t i = 0; i < opaque.size(); ++i)
        opaque[i] = i % 4 == 3 ? 255 : std::uint8_t(random());

    for (const ResizeFilter filter : {lanczos3, mks2013_hs, mks2021}) {
        const ResizeKernel kernel = kernelOf(filter);
        const auto deepTarget = resized(deep, from, to, {fourChannels, uint16, filter});
        const auto opaqueTarget = resized(opaque, from, to, {rgba, uint8Srgb, filter});
        for (int y = 0; y < to.height; ++y) {
            for (int x = 0; x < to.width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const auto sampleOf = [&](auto& samples, auto transfer) {
                        return filtered(kernel, y, from.height, to.height, [&](int row) {
                            return filtered(kernel, x, from.width, to.width, [&](int column) {
                                return transfer(samples[(row * from.width + column) * 4 + c]);
                            });
                        });
                    };
                    const int at = (y * to.width + x) * 4 + c;
                    SCOPED_TRACE(testing::Message() << "filter " << int(filter) << " at " << x << ", " << y
                                                    << ", channel " << c);
                    // This noise spans the full 16-bit range, so overshoot is possible and the
                    // expected value is clamped like the stored one.
                    ASSERT_NEAR(deepTarget[at], std::clamp(sampleOf(deep, std::identity()), 0.0, 65535.0),
                                1.0);
                    const double colour =
                        c == 3 ? 255
                               : srgbFromLinear(sampleOf(opaque, [](int v) { return linearFromSrgb(v); }));
                    ASSERT_NEAR(opaqueTarget[at], colour, 1.0);
                }
            }
        }
    }
}

TEST(Resize, PointSamplingAndTheAutomaticFilterAtAnUnchangedSizeOnlyCopy) {
    const std::vector<std::uint8_t> source = {1, 2, 3, 4, 5, 6};
    // Each target pixel covers three source pixels and takes the middle one: 0.5 * 3 = 1.5 picks
    // index 1 and 1.5 * 3 = 4.5 picks index 4, the values 2 and 5. The single source row serves
    // both target rows.
    EXPECT_EQ(resized(source, {6, 1}, {2, 2}, {oneChannel, uint8, point}),
              std::vector<std::uint8_t>({2, 5, 2, 5}));
    for (const ResizeFilter filter : {automatic, point})
        EXPECT_EQ(resized(source, {3, 2}, {3, 2}, {oneChannel, uint8, filter}), source) << int(filter);
    // These weigh the neighbours even where they fall on whole pixels, so an unchanged size is no copy.
    const Size size = {9, 7};
    const auto picture = noise(size);
    for (const ResizeFilter filter : {cubicBSpline, mitchell, mk2013, mks2013_hs, mks2021})
        EXPECT_NE(resized(picture, size, size, {oneChannel, uint16, filter}), picture) << int(filter);
    // A target without width or memory is refused.
    EXPECT_FALSE(resize({source.data(), 6, 1, 6}, {nullptr, 0, 1, 0}, {oneChannel, uint8}));
}

TEST(Resize, TreatsAlphaAndGammaAsAsked) {
    const std::vector<std::uint8_t> redBesideClearGreen = {255, 0, 0, 254, 0, 255, 0, 0};
    // Alpha is 254 / 2 = 127 throughout. Plain channels average to 127.5, stored as 128. With
    // straight alpha the clear green has no weight, so red stays 255. Premultiplied colours are
    // averaged in linear light, where 0.5 encodes to 188.
    const std::tuple<ResizeLayout, ResizeSamples, std::vector<int>> cases[] = {
        {fourChannels, uint8, {128, 128, 0, 127}},
        {rgba, uint8Srgb, {255, 0, 0, 127}},
        {rgbaPremultiplied, uint8Srgb, {188, 188, 0, 127}},
    };
    for (const auto& [layout, samples, expected] : cases) {
        const auto mixed = resized(redBesideClearGreen, {2, 1}, {1, 1}, {layout, samples, box});
        EXPECT_EQ(std::vector<int>(mixed.begin(), mixed.end()), expected) << int(layout);
    }
    // All weights are 0 here, so colours recovered by dividing by alpha alone would be lost.
    const std::vector<std::uint8_t> clear = {10, 20, 30, 0, 10, 20, 30, 0};
    EXPECT_EQ(resized(clear, {2, 1}, {1, 1}, {rgba, uint8Srgb}), std::vector<std::uint8_t>({10, 20, 30, 0}))
        << "a material map keeps its values where its last channel is 0";
}

TEST(Resize, ThreadsKeepTheirOwnFilters) {
    // The threads join when this vector is destroyed, so all comparisons finish before the test
    // ends. Each one works with a different filter at the same sizes, so a filter set up by one
    // thread and used by another would give wrong samples.
    std::vector<std::jthread> threads;
    for (int number = int(box); number < int(point); ++number) {
        threads.emplace_back([filter = ResizeFilter(number)] {
            for (int round = 0; round < 3; ++round)
                expectTextbookResult(filter, kernelOf(filter), kernelOf(filter), {23, 7}, {10, 16});
        });
    }
}

} // namespace
} // namespace vexim
