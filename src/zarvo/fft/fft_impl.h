#pragma once

#include "zarvo/fft/twiddles.h"

namespace zarvo {

/// The complex transform X[m] = sum of x[j] exp(-2 pi i j m / N), of the size that `table` was built
/// for: in place, unscaled, in natural order. Swapping `re` and `im` gives the inverse. Never allocates.
void fft(SplitComplex data, const FFTTable& table);

} // namespace zarvo
