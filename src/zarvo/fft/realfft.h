#pragma once

#include "zarvo/fft/twiddles.h"

#include <span>

namespace zarvo {

/// The transform of n real samples, by way of a complex one of half the size, run in a work area of
/// two arrays of n/2 floats that the caller owns: the even samples become its real parts and the odd
/// ones its imaginary parts. Only `initialize` allocates.
class Rfft {
public:
    /// `size` is a power of two, 2 or more.
    void initialize(int size);

    /// The n/2 + 1 bins X[m] = sum of x[j] exp(-2 pi i j m / n) of the n samples of `signal`, unscaled.
    void forward(std::span<const float> signal, SplitComplex work, std::span<Complex> bins) const;

    /// The signal whose bins are `bins` times `scale`, whichever of its n samples `signal` holds. The
    /// imaginary parts at DC and Nyquist are ignored.
    void inverse(std::span<const Complex> bins, float scale, SplitComplex work,
                 std::span<float> signal) const;

private:
    FFTTable table_;
    Vec<Complex4> rtable_;
};

} // namespace zarvo
