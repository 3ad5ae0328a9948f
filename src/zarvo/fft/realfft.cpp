#include "zarvo/fft/realfft.h"

#include "zarvo/fft/fft_impl.h"

#include <bit>

namespace zarvo {
namespace {

using enum FFTDirection;

Complex4 reversed(Complex4 z) {
    return {shuffleLanes<3, 2, 1, 0>(z.re, z.re), shuffleLanes<3, 2, 1, 0>(z.im, z.im)};
}

/// Between bins m and n/2 - m of the half-size transform and the same bins of the real one.
template <FFTDirection direction, class T>
[[gnu::always_inline]] inline void untangle(ComplexOf<T>& low, ComplexOf<T>& high, ComplexOf<T> w) {
    ComplexOf<T> sum = low + high;
    ComplexOf<T> difference{low.re - high.re, high.im - low.im};
    ComplexOf<T> t;
    if constexpr (direction == forward) {
        sum = {sum.re * 0.5f, sum.im * 0.5f};
        difference = {difference.re * 0.5f, difference.im * 0.5f};
        t = {w.re * sum.im + w.im * difference.re, w.im * sum.im - w.re * difference.re};
    } else {
        t = {w.im * difference.re - w.re * sum.im, w.re * difference.re + w.im * sum.im};
    }
    low = {sum.re + t.re, t.im - difference.im};
    high = {sum.re - t.re, t.im + difference.im};
}

template <FFTDirection direction>
void untanglePairs(SplitComplex x, int half, const Complex4* rtable) {
    if (half == 4) {
        Complex low = x.at(1), high = x.at(3);
        untangle<direction>(low, high, {rtable->re[0], rtable->im[0]});
        x.set(1, low), x.set(3, high);
        return;
    }
    for (int m = 1; m < half / 2; m += 4) {
        const int mirror = half - m - 3;
        Complex4 low = x.load(m), high = reversed(x.load(mirror));
        untangle<direction>(low, high, *rtable++);
        x.store(m, low), x.store(mirror, reversed(high));
    }
}

template <FFTDirection direction>
void rfft_last_pass(SplitComplex x, int half, const Complex4* rtable) {
    if (half > 1) {
        // The middle bin is its own partner, and the last vector of pairs runs over it.
        const Complex middle = x.at(half / 2);
        untanglePairs<direction>(x, half, rtable);
        x.set(half / 2, Complex{middle.re, -middle.im} * (direction == forward ? 1.0f : 2.0f));
    }
    x.set(0, {x.re[0] + x.im[0], x.re[0] - x.im[0]});
}

} // namespace

void Rfft::initialize(int size) {
    const int log2n = std::countr_zero(static_cast<unsigned>(size));
    table_ = fft_table(log2n - 1);
    rtable_ = rfft_table(log2n);
    itable_ = interleave_table(log2n);
}

void Rfft::forward(std::span<float> data) const {
    const int half = 1 << table_.log2Size;
    const SplitComplex halves{data.data(), data.data() + half};
    interleave(data, itable_, FFTDirection::forward);
    fft(halves, table_);
    rfft_last_pass<FFTDirection::forward>(halves, half, rtable_.data());
}

void Rfft::inverse(std::span<float> data) const {
    const int half = 1 << table_.log2Size;
    const SplitComplex halves{data.data(), data.data() + half};
    rfft_last_pass<FFTDirection::inverse>(halves, half, rtable_.data());
    fft({halves.im, halves.re}, table_);
    interleave(data, itable_, FFTDirection::inverse);
}

} // namespace zarvo
