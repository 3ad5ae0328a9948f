/*
 * Rebuilds the medium-sized real transform in scalar code and compares it with RFFT bit for bit. A
 * real signal of n samples is packed into n/2 complex numbers, run through fft() and then split
 * into n/2 + 1 bins; the inverse undoes the split first and reuses the same fft(). The twiddles
 * come from the library's own tables, so a mismatch points to the arithmetic or its order. A
 * second test compares the library with itself under two instruction sets.
 */
#include "zarvo/fft/fft.h"

#include "support/tones.h"
#include "zarvo/core/widelanes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// Vector code may move the numbers as it likes, but every sum and product must stay the same: the
// shimmer feeds the tank, which would grow a difference in the last bit into another texture.

namespace zarvo {
namespace {

/// Complex `x` in two arrays, as the transform holds it.
struct Plain {
    std::vector<float> re, im;

    Complex at(int i) const { return {re[i], im[i]}; }
    void set(int i, Complex z) { re[i] = z.re, im[i] = z.im; }
};

// Entry 6 lies in vector 1, lane 2.
Complex lane(const Vec<Complex4>& vectors, int i) {
    return {vectors[i / 4].re[i % 4], vectors[i / 4].im[i % 4]};
}

void butterfly(Complex& a, Complex& b, Complex w) {
    const Complex t = w * b;
    // `b` is written first because it still needs the old `a`.
    b = a - t;
    a = a + t;
}

// A four-point transform that leaves its outputs in bit-reversed order: a, b, c, d become bins 0,
// 2, 1, 3. The sums and differences are taken before anything is overwritten.
void butterfly4(Complex& a, Complex& b, Complex& c, Complex& d) {
    const Complex s = a + c, t = a - c, u = b + d, v = b - d;
    a = s + u, b = s - u;
    c = {t.re + v.im, t.im - v.re};
    d = {t.re - v.im, t.im + v.re};
}

/// The radix-4 and radix-2 passes on `size` numbers from `start`, whose first level is `level` and
/// whose place among the blocks of that level is `index`.
void passes(Plain& x, const FFTTable& table, int start, int size, int level, int index) {
    const Complex* entries = table.twiddles.data();
    int done = 0;
    // Each round does two levels and stops at blocks of 4, whose last two levels fft() does after
    // reordering. A size of 64 goes to 16 and then 4, while 32 goes to 8 and needs the single
    // radix-2 pass below.
    for (; size >> done >= 16; done += 2)
        for (int g = 0; g < 1 << done; ++g) {
            const int span = size >> done, q = span / 4, first = start + g * span;
            // The entries of level s start at 1 << s, and a radix-4 pass finds triples (w, w^2,
            // w^3) there, which fill the space of two levels. For level 2 and block 1 the triple
            // starts at 4 + 3 = 7.
            const Complex* w = entries + (1 << (level + done)) + 3 * ((index << done) + g);
            for (int j = first; j < first + q; ++j) {
                Complex a = x.at(j), b = w[0] * x.at(j + q), c = w[1] * x.at(j + 2 * q),
                        d = w[2] * x.at(j + 3 * q);
                butterfly4(a, b, c, d);
                x.set(j, a), x.set(j + q, b), x.set(j + 2 * q, c), x.set(j + 3 * q, d);
            }
        }
    if (size >> done == 8)
        for (int g = 0; g < 1 << done; ++g) {
            const int first = start + 8 * g;
            // A radix-2 level has one entry per block, so there is no factor of 3 here.
            const Complex w = entries[(1 << (level + done)) + (index << done) + g];
            for (int j = first; j < first + 4; ++j) {
                Complex a = x.at(j), b = x.at(j + 4);
                butterfly(a, b, w);
                x.set(j, a), x.set(j + 4, b);
            }
        }
}

// With 3 bits, 1 becomes 4 and 6 becomes 3.
int reversed(int value, int bits) {
    int result = 0;
    for (int i = 0; i < bits; ++i)
        result = result << 1 | (value >> i & 1);
    return result;
}

void fft(Plain& x, const FFTTable& table) {
    const int size = 1 << table.log2Size, q = size / 4;
    // The first two levels need no twiddles. They leave four independent quarters, which is why
    // passes() starts at level 2 with the quarter's number as index.
    for (int j = 0; j < q; ++j) {
        Complex a = x.at(j), b = x.at(j + q), c = x.at(j + 2 * q), d = x.at(j + 3 * q);
        butterfly4(a, b, c, d);
        x.set(j, a), x.set(j + q, b), x.set(j + 2 * q, c), x.set(j + 3 * q, d);
    }
    for (int i = 0; i < 4; ++i)
        passes(x, table, i * q, q, 2, i);
    // The reordering reads from a copy, since writing in place would overwrite values not yet
    // moved.
    const Plain before = x;
    for (int j = 0; j < size; ++j)
        x.set(reversed(j, table.log2Size), before.at(j));
    // The last two levels work in natural order on elements a quarter apart. The pairs (a, b) and
    // (c, d) must be done first, because the outer butterflies combine their results.
    for (int j = 0; j < q; ++j) {
        Complex a = x.at(j), b = x.at(j + q), c = x.at(j + 2 * q), d = x.at(j + 3 * q);
        const Complex inner = lane(table.lastLevels[0], j);
        butterfly(a, b, inner);
        butterfly(c, d, inner);
        butterfly(a, c, lane(table.lastLevels[1], j));
        butterfly(b, d, lane(table.lastLevels[1], j + q));
        x.set(j, a), x.set(j + q, b), x.set(j + 2 * q, c), x.set(j + 3 * q, d);
    }
}

std::vector<Complex> forward(const std::vector<float>& signal, const FFTTable& table,
                             const Vec<Complex4>& rtable) {
    const int half = static_cast<int>(signal.size()) / 2;
    Plain x{std::vector<float>(half), std::vector<float>(half)};
    // Even samples become real parts and odd ones imaginary parts, so a transform of half the
    // length is enough.
    for (int j = 0; j < half; ++j)
        x.set(j, {signal[2 * j], signal[2 * j + 1]});
    fft(x, table);
    std::vector<Complex> bins(half + 1);
    // Bins m and half - m are made from the same two values, so the loop stops before the middle.
    // The table begins at the first power, hence m - 1.
    for (int m = 1; m < half / 2; ++m) {
        const Complex low = x.at(m), high = x.at(half - m), w = lane(rtable, m - 1);
        const float a = (low.re + high.re) * 0.5f, b = (low.im + high.im) * 0.5f;
        const float c = (low.re - high.re) * 0.5f, d = (high.im - low.im) * 0.5f;
        const float tr = w.re * b + w.im * c, ti = w.im * b - w.re * c;
        bins[m] = {a + tr, ti - d};
        bins[half - m] = {a - tr, ti + d};
    }
    bins[half / 2] = {x.re[half / 2], -x.im[half / 2]};
    // DC and Nyquist are both real and come from element 0 alone, as its sum and difference.
    bins[0] = {x.re[0] + x.im[0], 0};
    bins[half] = {x.re[0] - x.im[0], 0};
    return bins;
}

std::vector<float> inverse(const std::vector<Complex>& bins, const FFTTable& table,
                           const Vec<Complex4>& rtable) {
    const int half = static_cast<int>(bins.size()) - 1;
    // The whole 1/n scaling is applied to the bins before any other step; moving it elsewhere
    // would change the rounding.
    const float scale = 1.0f / static_cast<float>(2 * half);
    Plain x{std::vector<float>(half), std::vector<float>(half)};
    for (int m = 1; m < half / 2; ++m) {
        const Complex low = bins[m] * scale, high = bins[half - m] * scale, w = lane(rtable, m - 1);
        const float a = low.re + high.re, c = low.re - high.re, s = low.im + high.im, e = high.im - low.im;
        const float tr = w.im * c - w.re * s, ti = w.re * c + w.im * s;
        x.set(m, {a + tr, ti - e});
        x.set(half - m, {a - tr, ti + e});
    }
    const Complex middle = bins[half / 2] * scale;
    // The middle bin is its own partner. The loop adds pairs without halving them, so here the
    // value is doubled.
    x.set(half / 2, {middle.re * 2, -middle.im * 2});
    const float dc = bins[0].re * scale, nyquist = bins[half].re * scale;
    x.set(0, {dc + nyquist, dc - nyquist});
    // Swapping real and imaginary parts before and after a forward transform gives the inverse.
    // The second swap is in the reading below, where even samples come from `im`.
    Plain swapped{x.im, x.re};
    fft(swapped, table);
    std::vector<float> signal(2 * half);
    for (int j = 0; j < half; ++j)
        signal[2 * j] = swapped.im[j], signal[2 * j + 1] = swapped.re[j];
    return signal;
}

template <class T>
std::vector<std::uint32_t> bitsOf(const std::vector<T>& values) {
    // Comparing bits tells 0 from -0, which comparing floats would not.
    std::vector<std::uint32_t> bits(values.size() * sizeof(T) / sizeof(std::uint32_t));
    std::memcpy(bits.data(), values.data(), bits.size() * sizeof(std::uint32_t));
    return bits;
}

/// A spectrum of noise whose every part counts but the imaginary ones at DC and Nyquist.
std::vector<Complex> noiseSpectrum(int n) {
    const std::vector<float> parts = support::whiteNoise(n + 2, 2);
    std::vector<Complex> spectrum(n / 2 + 1);
    std::memcpy(spectrum.data(), parts.data(), parts.size() * sizeof(float));
    return spectrum;
}

struct BothWays {
    std::vector<std::uint32_t> bins, restored;
};

// The inverse gets a spectrum of its own and not the forward result, so neither direction can hide
// an error in the other.
BothWays transformNoise(RFFT& rfft, int n) {
    std::vector<Complex> bins(n / 2 + 1);
    rfft.forwardTransform(support::whiteNoise(n), bins);
    std::vector<float> restored(n);
    rfft.reverseTransform(noiseSpectrum(n), restored);
    return {bitsOf(bins), bitsOf(restored)};
}

// The medium sizes, which the pitch shifter and the spectrum capture use, computed a second time one
// number at a time in the order that the transform defines, with the library's own tables.
TEST(RFFT, DoesTheArithmeticOfAPlainRebuildBitForBitAtTheMediumSizes) {
    RFFT rfft;
    // The complex transform is half as long as the real one, so both bounds lie one above the
    // medium range of the tables.
    for (int log2n = firstMediumLog2 + 1; log2n <= firstLargeLog2; ++log2n) {
        const int n = 1 << log2n;
        SCOPED_TRACE(n);
        const FFTTable table = fft_table(log2n - 1);
        const Vec<Complex4> rtable = rfft_table(log2n);
        rfft.initialize(n);
        const BothWays result = transformNoise(rfft, n);
        EXPECT_EQ(result.bins, bitsOf(forward(support::whiteNoise(n), table, rtable)));
        EXPECT_EQ(result.restored, bitsOf(inverse(noiseSpectrum(n), table, rtable)));
    }
}

// The wider kernels run only where the processor has them.
TEST(RFFT, GivesTheSameBitsWithEitherInstructionSet) {
    if (instructionSet() != InstructionSet::avx2)
        GTEST_SKIP() << "this processor runs the baseline only";
    RFFT rfft;
    for (int log2n = 1; log2n <= 17; ++log2n) {
        const int n = 1 << log2n;
        SCOPED_TRACE(n);
        // Initialised once for both runs, so they share the same tables and differ just in the
        // kernels.
        rfft.initialize(n);
        limitInstructionSet(InstructionSet::sse2);
        const BothWays baseline = transformNoise(rfft, n);
        // Each round ends with this limit in place, so later tests are not left on the baseline.
        limitInstructionSet(InstructionSet::avx2);
        const BothWays wide = transformNoise(rfft, n);
        EXPECT_EQ(wide.bins, baseline.bins);
        EXPECT_EQ(wide.restored, baseline.restored);
    }
}

} // namespace
} // namespace zarvo
