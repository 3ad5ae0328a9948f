#pragma once

// The pitch shifter's own elementary functions. Its decisions turn on their last bits, so they must
// not vary with the platform's library.

#include "varuz/bins.h"

namespace varuz {

/// The natural logarithm, to single precision. NaN unless `x` is positive.
float approximateLog(float x);

/// out[i] = arg z[i], to within 1e-5. The two are as long as each other and need no padding.
void computeComplexArg_simd(std::span<const Complex> z, std::span<float> out);

} // namespace varuz
