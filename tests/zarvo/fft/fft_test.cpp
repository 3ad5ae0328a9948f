/*
 * Compares the transform and the streaming analyser with a direct Fourier sum in double precision.
 * The sum is slow, so for long signals it is evaluated at a sample of the bins, while the inverse
 * is checked at each sample. The analyser's expected frame is rebuilt by hand from window, scale
 * and rotation.
 */
#include "zarvo/fft/fft.h"

#include "support/tones.h"

#include <gtest/gtest.h>

using namespace zarvo;

namespace {

std::complex<double> textbookBin(std::span<const float> x, int m) {
    return support::fourierSum(x, 1.0 * m / x.size());
}

std::complex<double> widen(Complex z) {
    return {z.re, z.im};
}

} // namespace

// The sizes cover the direct, small, medium and large paths, the last with both depths of strided
// passes. One object serves them all, growing and shrinking.
TEST(RFFT, MatchesTheTextbookTransformAndInvertsIt) {
    RFFT rfft;
    for (const int log2n : {18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20}) {
        const int n = 1 << log2n;
        SCOPED_TRACE(n);
        const std::vector<float> signal = support::whiteNoise(n);
        std::vector<Complex> bins(n / 2 + 1);
        rfft.initialize(n);
        rfft.forwardTransform(signal, bins);

        // Above 1024 points about 23 bins are checked. The stride is made odd so that odd and even
        // bins both occur: for 2048 it is 44 | 1 = 45.
        const int stride = n <= 1024 ? 1 : n / 46 | 1;
        std::vector<int> checked{n / 4, n / 2};
        for (int m = 0; m < n / 2; m += stride)
            checked.push_back(m);
        for (const int m : checked)
            ASSERT_LT(std::abs(widen(bins[m]) - textbookBin(signal, m)), 2e-6 * std::sqrt(n)) << "bin " << m;

        // The inverse has to ignore these two imaginary parts. They are spoilt after the bins have
        // been checked.
        bins.front().im = bins.back().im = 1e6f;
        std::vector<float> restored(n);
        rfft.reverseTransform(bins, restored);
        for (int i = 0; i < n; ++i)
            ASSERT_NEAR(restored[i], signal[i], 4e-6) << "sample " << i;
    }
}

TEST(FFTAnalyzer, GivesTheSpectrumOfTheLatestWindowOncePerPeriod) {
    constexpr int windowSize = 51, fftSize = 64, period = 20;
    constexpr WindowDesc hann{WindowType::hann, WindowAlignment::symmetric};
    // A symmetric Hann window of 51 points sums to 25, so dividing by 25 cancels its gain.
    constexpr double scale = 1.0 * period / windowSize * fftSize / 25;
    const std::vector<float> signal = support::whiteNoise(120);
    for (const bool zeroPhase : {false, true}) {
        FFTAnalyzer analyzer;
        analyzer.initialize(windowSize, fftSize, period, hann, zeroPhase);
        std::vector<Complex> bins(fftSize / 2 + 1);
        std::vector<int> starts;
        for (int t = 0; t < std::ssize(signal); ++t)
            if (analyzer.feed(signal[t], bins))
                starts.push_back(t + 1 - windowSize);
        // The first window is full at t = 50 and the next ones follow every 20 samples, so 120
        // samples give four. `bins` then holds the one that starts at 60.
        ASSERT_EQ(starts, (std::vector{0, 20, 40, 60}));

        std::vector<float> frame(fftSize);
        for (int i = 0; i < windowSize; ++i)
            frame[i] = static_cast<float>(signal[60 + i] * evalWindow(hann, i, windowSize) * scale);
        // Moves the window's centre, sample 25, to index 0. The first half wraps round to the end,
        // behind the zero padding.
        if (zeroPhase)
            std::rotate(frame.begin(), frame.begin() + 25, frame.end());
        for (int m = 0; m <= fftSize / 2; ++m)
            EXPECT_LT(std::abs(widen(bins[m]) - textbookBin(frame, m)), 1e-5) << m;
    }
}
