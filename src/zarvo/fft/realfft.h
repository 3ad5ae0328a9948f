#pragma once

#include "zarvo/fft/twiddles.h"

#include <span>

namespace zarvo {

/// The in-place transform of n real samples, by way of a complex one of half the size.
///
/// A spectrum is packed into the same n floats: X[m] = data[m] + i data[n/2 + m] for 0 < m < n/2, while
/// data[0] is the DC bin and data[n/2] the Nyquist bin. Only `initialize` allocates.
class Rfft {
public:
    /// `size` is a power of two, 2 or more.
    void initialize(int size);

    void forward(std::span<float> data) const;

    /// Unscaled: the result is n times the signal.
    void inverse(std::span<float> data) const;

private:
    FFTTable table_;
    Vec<Complex4> rtable_;
    Vec<bool> itable_;
};

} // namespace zarvo
