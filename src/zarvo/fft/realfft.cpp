#include "zarvo/fft/realfft.h"

#include "zarvo/fft/fft_impl.h"

#include "zarvo/core/widelanes.h"

#include <bit>
#include <type_traits>

// The half-size transform of z[j] = x[2j] + i x[2j + 1] holds the spectra of the even and the odd
// samples tangled together; bins m and n/2 - m of the real spectrum come out of the same two bins of it.

namespace zarvo {
namespace {

enum class Direction { forward, inverse };
using enum Direction;

template <class V>
[[gnu::always_inline]] inline ComplexOf<V> reversed(ComplexOf<V> z) {
    return {reverseLanes(z.re), reverseLanes(z.im)};
}

/// The work area's bins, a vector at a time from `m` on.
struct WorkBins {
    SplitComplex x;

    Complex at(int m) const { return x.at(m); }
    void set(int m, Complex z) const { x.set(m, z); }
    template <class V>
    [[gnu::always_inline]] ComplexOf<V> load(int m) const {
        return x.load<V>(m);
    }
    template <class V>
    [[gnu::always_inline]] void store(int m, ComplexOf<V> z) const {
        x.store(m, z);
    }
};

/// The bins that the forward transform hands out.
struct BinArray {
    Complex* bins;

    void set(int m, Complex z) const { bins[m] = z; }
    [[gnu::always_inline]] void store(int m, Complex4 z) const { storeComplex(bins + m, z); }
    [[gnu::always_inline]] void store(int m, Complex8 z) const {
        storeComplex(bins + m, lowHalf(z)), storeComplex(bins + m + 4, highHalf(z));
    }
};

/// The bins that the inverse transform takes, each multiplied by `scale` as it is read.
struct ScaledBins {
    const Complex* bins;
    float scale;

    Complex at(int m) const { return bins[m] * scale; }
    template <class V>
    [[gnu::always_inline]] ComplexOf<V> load(int m) const {
        if constexpr (std::is_same_v<V, f32x4>)
            return loadComplex(bins + m) * splat<V>(scale);
        else
            return joinHalves(loadComplex(bins + m), loadComplex(bins + m + 4)) * splat<V>(scale);
    }
};

/// The twiddles of as many pairs as `V` has lanes.
template <class V>
[[gnu::always_inline]] inline ComplexOf<V> twiddlesAt(const Complex4* rtable) {
    if constexpr (std::is_same_v<V, f32x4>)
        return *rtable;
    else
        return joinHalves(rtable[0], rtable[1]);
}

/// Between bins m and n/2 - m of the half-size transform and the same bins of the real one.
template <Direction direction, class T>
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

template <Direction direction, class V, class From, class To>
[[gnu::always_inline]] inline void untangleVectors(From from, To to, int half, const Complex4* rtable) {
    constexpr int step = laneCount<V>;
    for (int m = 1; m < half / 2; m += step, rtable += step / 4) {
        const int mirror = half - m - (step - 1);
        auto low = from.template load<V>(m), high = reversed(from.template load<V>(mirror));
        untangle<direction>(low, high, twiddlesAt<V>(rtable));
        to.store(m, low), to.store(mirror, reversed(high));
    }
}

/// Every pair of bins but the first and the middle one, which the last vector of pairs runs over.
/// Eight lanes, where there are two vectors of pairs or more, change nothing but the speed.
template <Direction direction, class From, class To>
void untanglePairs(From from, To to, int half, const Complex4* rtable) {
    if (half >= 16) {
        runWide([=] { untangleVectors<direction, f32x8>(from, to, half, rtable); });
    } else if (half == 8) {
        untangleVectors<direction, f32x4>(from, to, half, rtable);
    } else if (half == 4) {
        Complex low = from.at(1), high = from.at(3);
        untangle<direction>(low, high, {rtable->re[0], rtable->im[0]});
        to.set(1, low), to.set(3, high);
    }
}

void untangleForward(SplitComplex work, std::span<Complex> bins, const Complex4* rtable) {
    const auto half = static_cast<int>(bins.size()) - 1;
    const WorkBins from{work};
    untanglePairs<forward>(from, BinArray{bins.data()}, half, rtable);
    if (half > 1) {
        const Complex middle = from.at(half / 2);
        bins[half / 2] = {middle.re, -middle.im};
    }
    const Complex first = from.at(0);
    bins[0] = {first.re + first.im, 0};
    bins[half] = {first.re - first.im, 0};
}

void untangleInverse(std::span<const Complex> bins, float scale, SplitComplex work, const Complex4* rtable) {
    const auto half = static_cast<int>(bins.size()) - 1;
    const ScaledBins from{bins.data(), scale};
    const WorkBins to{work};
    untanglePairs<inverse>(from, to, half, rtable);
    if (half > 1) {
        const Complex middle = from.at(half / 2);
        to.set(half / 2, Complex{middle.re, -middle.im} * 2.0f);
    }
    const float dc = bins[0].re * scale, nyquist = bins[half].re * scale;
    to.set(0, {dc + nyquist, dc - nyquist});
}

} // namespace

void Rfft::initialize(int size) {
    const int log2n = std::countr_zero(static_cast<unsigned>(size));
    table_ = fft_table(log2n - 1);
    rtable_ = rfft_table(log2n);
}

void Rfft::forward(std::span<const float> signal, SplitComplex work, std::span<Complex> bins) const {
    const int half = 1 << table_.log2Size;
    deinterleave(signal.data(), work, half);
    fft(work, table_);
    untangleForward(work, bins.first(half + 1), rtable_.data());
}

void Rfft::inverse(std::span<const Complex> bins, float scale, SplitComplex work,
                   std::span<float> signal) const {
    const int half = 1 << table_.log2Size;
    untangleInverse(bins.first(half + 1), scale, work, rtable_.data());
    fft({work.im, work.re}, table_);
    interleave(work, signal);
}

} // namespace zarvo
