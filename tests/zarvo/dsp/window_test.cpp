/*
 * Measures each window's spectrum by direct summation and compares its side lobes with known
 * levels, then checks which end samples of a Hann window vanish.
 */
#include "zarvo/dsp/window.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

using namespace zarvo;

namespace {

constexpr int size = 256;

// `bin` may be fractional, which is needed to find the peaks of the lobes between whole bins.
double magnitudeAt(WindowDesc desc, double bin) {
    std::complex<double> sum;
    for (int n = 0; n < size; ++n)
        sum += evalWindow(desc, n, size) * std::polar(1.0, 2 * std::numbers::pi * bin * n / size);
    return std::abs(sum);
}

} // namespace

TEST(Window, HighestSideLobeIsThePublishedOne) {
    using enum WindowType;
    const struct {
        WindowType type;
        double mainLobeBins, sideLobeDb;
    } cases[] = {{rectangular, 1, -13.3}, {bartlett, 2, -26.5},        {hann, 2, -31.5},
                 {hamming, 2, -42.7},     {nuttall, 4, -93.3},         {blackmanHarris, 4, -92.0},
                 {flatTop, 5, -76.6},     {blackmanNuttall, 4, -98.1}, {kaiser, 3.2, -69.6}};
    for (const auto& c : cases) {
        const WindowDesc desc{c.type, WindowAlignment::left, 3};
        double highest = 0;
        // Starting at the edge of the main lobe keeps its slope from being taken for a side lobe.
        // The level is then relative to the peak at bin 0.
        for (double bin = c.mainLobeBins; bin < 16; bin += 0.05)
            highest = std::max(highest, magnitudeAt(desc, bin));
        EXPECT_NEAR(20 * std::log10(highest / magnitudeAt(desc, 0)), c.sideLobeDb, 0.5) << int(c.type);
    }
}

TEST(Window, AlignmentChoosesWhichEndsAreZero) {
    const auto isZero = [](WindowAlignment alignment, int n) {
        // The tolerance accepts an end that rounding leaves slightly off zero.
        return evalWindow({WindowType::hann, alignment}, n, size) < 1e-12;
    };
    using enum WindowAlignment;
    EXPECT_TRUE(isZero(left, 0) && !isZero(left, size - 1));
    EXPECT_TRUE(!isZero(right, 0) && isZero(right, size - 1));
    EXPECT_TRUE(isZero(symmetric, 0) && isZero(symmetric, size - 1));
}
