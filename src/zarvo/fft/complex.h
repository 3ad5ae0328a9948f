#pragma once

#include "zarvo/core/lanes.h"

namespace zarvo {

/// A complex number in each lane of `T`. Unlike `std::complex` it multiplies by the plain formula.
template <class T>
struct ComplexOf {
    T re, im;

    friend ComplexOf operator+(ComplexOf a, ComplexOf b) { return {a.re + b.re, a.im + b.im}; }
    friend ComplexOf operator-(ComplexOf a, ComplexOf b) { return {a.re - b.re, a.im - b.im}; }
    friend ComplexOf operator*(ComplexOf a, T b) { return {a.re * b, a.im * b}; }
    friend ComplexOf operator*(ComplexOf a, ComplexOf b) {
        return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
    }

    /// The real part of a * conj(b).
    friend T dot(ComplexOf a, ComplexOf b) { return a.re * b.re + a.im * b.im; }
    /// The imaginary part of a * conj(b).
    friend T cross(ComplexOf a, ComplexOf b) { return a.im * b.re - a.re * b.im; }
    /// The squared magnitude.
    friend T norm(ComplexOf a) { return dot(a, a); }
};

using Complex = ComplexOf<float>;
using Complex4 = ComplexOf<f32x4>;
using Complex8 = ComplexOf<f32x8>;

template <class V = f32x4>
[[gnu::always_inline]] inline ComplexOf<V> splatComplex(Complex z) {
    return {splat<V>(z.re), splat<V>(z.im)};
}

[[gnu::always_inline]] inline Complex8 joinHalves(Complex4 low, Complex4 high) {
    return {joinHalves(low.re, high.re), joinHalves(low.im, high.im)};
}

[[gnu::always_inline]] inline Complex4 lowHalf(Complex8 z) {
    return {lowHalf(z.re), lowHalf(z.im)};
}

[[gnu::always_inline]] inline Complex4 highHalf(Complex8 z) {
    return {highHalf(z.re), highHalf(z.im)};
}

/// Four consecutive values, one to a lane.
inline Complex4 loadComplex(const Complex* source) {
    const auto low = loadLanes<f32x4>(source), high = loadLanes<f32x4>(source + 2);
    return {evenLanes(low, high), oddLanes(low, high)};
}

inline void storeComplex(Complex* destination, Complex4 z) {
    storeLanes(destination, interleaveLow(z.re, z.im));
    storeLanes(destination + 2, interleaveHigh(z.re, z.im));
}

/// A complex sequence held as two arrays of floats.
struct SplitComplex {
    float* re;
    float* im;

    SplitComplex operator+(int offset) const { return {re + offset, im + offset}; }

    Complex at(int i) const { return {re[i], im[i]}; }
    void set(int i, Complex z) const { re[i] = z.re, im[i] = z.im; }

    template <class V = f32x4>
    [[gnu::always_inline]] ComplexOf<V> load(int i) const {
        return {loadLanes<V>(re + i), loadLanes<V>(im + i)};
    }
    template <class V>
    [[gnu::always_inline]] void store(int i, ComplexOf<V> z) const {
        storeLanes(re + i, z.re), storeLanes(im + i, z.im);
    }
};

} // namespace zarvo
