#pragma once

// The tables that the transforms read. Twiddles come from a single-precision recurrence, not from one
// sine each, and every result carries that rounding.

#include "zarvo/core/vec.h"
#include "zarvo/fft/complex.h"
#include "zarvo/fft/shuffle.h"

namespace zarvo {

/// Complex sizes from 2^4 to 2^13 take the medium path; smaller and larger ones have their own.
inline constexpr int firstMediumLog2 = 4;
inline constexpr int firstLargeLog2 = 14;

inline constexpr std::size_t fftTableAlignment = 64;

/// All that the complex transform of one size reads.
struct FFTTable { // NOLINT(bugprone-reserved-identifier): the check reads a name of its own in here
    int log2Size = 0;

    /// Small and large sizes: the first half of the unit circle, in bit-reversed order.
    /// Medium sizes: level s of the transform at [2^s, 2^(s+1)), each pair of levels rewritten as the
    /// triples (w, w^2, w^3) of its radix-4 pass.
    Vec<Complex> twiddles{0, fftTableAlignment};

    /// Medium sizes: the two levels that follow the bit reversal, in natural order.
    Vec<Complex4> lastLevels[2];

    BitReversalTable reversal;
};

FFTTable fft_table(int log2Size);

/// W^1 to W^(n/4) with W = exp(-2 pi i / n), four to an element; spare lanes are zero.
Vec<Complex4> rfft_table(int log2n);

} // namespace zarvo
