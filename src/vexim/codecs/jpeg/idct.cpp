#include "vexim/codecs/jpeg/idct.h"

#include "zarvo/core/lanes.h"

#include <algorithm>
#include <bit>

namespace vexim::jpeg {
namespace {

using namespace zarvo;

/// Eight vectors. Each transform runs across them, and so does eight rows or columns at once.
using Lines = std::array<i16x8, blockSide>;

// The weight of each frequency in samples 0 to 3; samples 7 to 4 negate the odd frequencies. These are
// the Loeffler-Ligtenberg-Moschytz factors multiplied out, which is why the last digits vary.
constexpr int basisBits = 13;
constexpr std::int16_t basis[4][blockSide] = {
    {8192, 11363, 10703, 9633, 8192, 6437, 4433, 2260},
    {8192, 9633, 4433, -2259, -8192, -11362, -10704, -6436},
    {8192, 6437, -4433, -11362, -8192, 2261, 10704, 9633},
    {8192, 2260, -10703, -6436, 8192, 9633, -4433, -11363},
};

constexpr int guardBits = 2; // kept between the two passes
constexpr int gainBits = 3;  // together the passes amplify eightfold
constexpr int levelShift = 128;

// The zig-zag positions before this one lie in the top left 4 x 4.
constexpr int lowFrequencyEnd = 10;

// How frequencies 1, 3, 5 and 7 of eight samples enter the spectra of their two halves.
constexpr int halvingBits = 10;
constexpr std::int16_t halving[4][4] = {
    {928, -325, 218, -184},
    {426, 810, -360, 284},
    {-75, 526, 787, -383},
    {23, -99, 502, 887},
};

/// Eight sums of 32 bits.
struct Sums {
    i32x4 low, high;

    Sums operator+(Sums other) const { return {low + other.low, high + other.high}; }
    Sums operator-(Sums other) const { return {low - other.low, high - other.high}; }

    /// Drops `bits` fractional bits, to the nearest. Only corrupt data saturates.
    i16x8 rounded(int bits) const {
        const int half = 1 << (bits - 1);
        return narrowSaturating((low + half) >> bits, (high + half) >> bits);
    }
};

[[gnu::always_inline]] inline Sums weigh(i16x8 a, std::int16_t weightA, i16x8 b, std::int16_t weightB) {
    const i16x8 weights{weightA, weightB, weightA, weightB, weightA, weightB, weightA, weightB};
    return {multiplyAddPairs(interleaveLow(a, b), weights), multiplyAddPairs(interleaveHigh(a, b), weights)};
}

/// The one-dimensional inverse DCT of the lowest `count` frequencies, 4 or 8.
template <int count, int droppedBits>
[[gnu::always_inline]] inline Lines inverseTransform(const i16x8* x) {
    Lines samples;
#pragma GCC unroll 4
    for (int n = 0; n < 4; ++n) {
        const auto& w = basis[n];
        Sums even = weigh(x[0], w[0], x[2], w[2]);
        Sums odd = weigh(x[1], w[1], x[3], w[3]);
        if constexpr (count > 4) {
            even = even + weigh(x[4], w[4], x[6], w[6]);
            odd = odd + weigh(x[5], w[5], x[7], w[7]);
        }
        samples[n] = (even + odd).rounded(droppedBits);
        samples[7 - n] = (even - odd).rounded(droppedBits);
    }
    return samples;
}

[[gnu::always_inline]] inline Lines transposed(const Lines& lines) {
    const auto riffled = [](const Lines& x) {
        return Lines{interleaveLow(x[0], x[4]),  interleaveHigh(x[0], x[4]), interleaveLow(x[1], x[5]),
                     interleaveHigh(x[1], x[5]), interleaveLow(x[2], x[6]),  interleaveHigh(x[2], x[6]),
                     interleaveLow(x[3], x[7]),  interleaveHigh(x[3], x[7])};
    };
    return riffled(riffled(riffled(lines)));
}

/// From columns of coefficients to rows that are still vertical frequencies.
template <int count>
[[gnu::always_inline]] inline Lines rowPass(const i16x8* columns) {
    return transposed(inverseTransform<count, basisBits - guardBits>(columns));
}

template <int count>
void columnPass(const i16x8* rows, SampleArea output) {
    const Lines centred = inverseTransform<count, basisBits + guardBits + gainBits>(rows);
#pragma GCC unroll 8
    for (int y = 0; y < blockSide; ++y) {
        const u8x16 samples = narrowSaturating(centred[y] + levelShift, i16x8{});
        std::memcpy(output.movedBy(0, y).samples, &samples, blockSide);
    }
}

template <int side>
void fillFlat(int dc, SampleArea output) {
    const int level = std::clamp(((dc + (1 << (gainBits - 1))) >> gainBits) + levelShift, 0, 255);
    for (int y = 0; y < side; ++y)
        std::fill_n(output.movedBy(0, y).samples, side, std::uint8_t(level));
}

/// From eight frequencies to four for each half of the samples, as the part that the halves have in
/// common (lines 0 to 3) and the part by which they differ (lines 4 to 7).
[[gnu::always_inline]] inline Lines splitSpectrum(const Lines& x) {
    const auto odd = [&x](const std::int16_t(&w)[4]) {
        return (weigh(x[1], w[0], x[3], w[1]) + weigh(x[5], w[2], x[7], w[3])).rounded(halvingBits);
    };
    return {x[0], odd(halving[1]), x[4], odd(halving[3]), odd(halving[0]), x[2], odd(halving[2]), x[6]};
}

/// From `splitSpectrum`'s parts to the first half (lines 0 to 3) and the second. Corrupt data wraps.
[[gnu::always_inline]] inline Lines halvesOf(const Lines& parts) {
    Lines halves;
#pragma GCC unroll 4
    for (int n = 0; n < 4; ++n) {
        halves[n] = i16x8(u16x8(parts[n]) + u16x8(parts[4 + n]));
        halves[4 + n] = i16x8(u16x8(parts[n]) - u16x8(parts[4 + n]));
    }
    return halves;
}

} // namespace

void idct(const Block& block, SampleArea output) {
    if (block.end <= 1)
        return fillFlat<blockSide>(block.coefficients[0], output);
    const auto columns = std::bit_cast<Lines>(block.coefficients);
    if (block.end <= lowFrequencyEnd)
        columnPass<4>(rowPass<4>(columns.data()).data(), output);
    else
        columnPass<8>(rowPass<8>(columns.data()).data(), output);
}

void idctDoubled(const Block& block, SampleArea output) {
    if (block.end <= 1)
        return fillFlat<2 * blockSide>(block.coefficients[0], output);
    const Lines rows = transposed(splitSpectrum(std::bit_cast<Lines>(block.coefficients)));
    const Lines topAndBottom = halvesOf(splitSpectrum(rows));
    const Lines leftAndRight = halvesOf(transposed(topAndBottom));
    for (int side = 0; side < 2; ++side) {
        const Lines quarters = rowPass<4>(&leftAndRight[4 * side]);
        columnPass<4>(&quarters[0], output.movedBy(side * blockSide, 0));
        columnPass<4>(&quarters[4], output.movedBy(side * blockSide, blockSide));
    }
}

} // namespace vexim::jpeg
