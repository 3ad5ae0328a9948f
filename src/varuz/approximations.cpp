/*
 * Computes logarithms and complex angles from fixed polynomials, after folding each input into the
 * short range its polynomial covers. The angle kernel serves any lane width, so leftover bins,
 * each spread over a lane vector, go through the same arithmetic as whole steps.
 */
#include "varuz/approximations.h"

#include "zarvo/core/widelanes.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace varuz {
namespace {

using zarvo::u32x4;

constexpr float pi = std::numbers::pi_v<float>;
constexpr unsigned signBit = 1u << 31;

/// c0 + x * (c1 + x * (...)).
template <class T, class... Rest>
[[gnu::always_inline]] inline T polynomial(T x, float c0, Rest... rest) {
    if constexpr (sizeof...(rest) == 1)
        return c0 + x * (rest, ...);
    else
        return c0 + x * polynomial(x, rest...);
}

template <class F>
using UintLanes = std::conditional_t<sizeof(F) == sizeof(f32x8), zarvo::u32x8, u32x4>;

template <class F>
[[gnu::always_inline]] inline F absolute(F x) {
    return F(UintLanes<F>(x) & ~signBit);
}

template <class F>
[[gnu::always_inline]] inline F withSignOf(F sign, float magnitude) {
    return F(UintLanes<F>(zarvo::splat<F>(magnitude)) | (UintLanes<F>(sign) & signBit));
}

template <class F>
[[gnu::always_inline]] inline F argument(zarvo::ComplexOf<F> z) {
    const auto steep = absolute(z.re) < absolute(z.im);
    const F larger = steep ? z.im : z.re;
    // The smaller part over the larger keeps t within -1 .. 1. At z = 0 both are zero, and t
    // becomes 0 instead of 0 / 0.
    const F t = larger != 0 ? (steep ? z.re : z.im) / larger : 0;
    const F arctangent =
        t * polynomial(t * t, 0.99997723f, -0.33262348f, 0.19354346f, -0.11643287f, 0.05265332f, -0.0117212f);
    // For z = (-1, 2), t = -0.5 with arctangent -0.464; the steep case makes that -1.571 + 0.464 =
    // -1.107, and the negative real part adds pi, giving 2.034.
    return (steep ? withSignOf(t, pi / 2) - arctangent : arctangent) + (z.re < 0 ? withSignOf(z.im, pi) : 0);
}

} // namespace

float approximateLog(float x) {
    if (!(x > 0))
        return std::numeric_limits<float>::quiet_NaN();
    int exponent = 0;
    // Subnormal inputs count as the smallest normal float.
    float m = std::frexp(std::max(x, std::numeric_limits<float>::min()), &exponent);
    // Keeps m - 1 small on either side of zero. For x = 10, 0.625 * 2^4 becomes 1.25 * 2^3, so the
    // series sees 0.25.
    if (m < 0.70710677f) {
        m *= 2;
        --exponent;
    }
    m -= 1;
    const float z = m * m;
    const float series =
        polynomial(m, 0.33333331174f, -0.24999993993f, 0.20000714765f, -0.16668057665f, 0.14249322787f,
                   -0.12420140846f, 0.11676998740f, -0.11514610310f, 0.070376836292f);
    // ln 2 comes in two pieces, so that the larger product is exact.
    const auto e = static_cast<float>(exponent);
    return m + (m * z * series + e * -2.12194440e-4f - z / 2) + e * 0.693359375f;
}

// The last few bins go through the same polynomial, a lane at a time, rather than the system's atan2f,
// whose last bit differs from system to system.
void computeComplexArg_simd(std::span<const Complex> z, std::span<float> out) {
    // Rounding down keeps the vector loads inside the unpadded spans: of 10 bins, 8 go in steps
    // and 2 singly.
    const int whole = binCount(z) / binsPerStep * binsPerStep;
    zarvo::runWide(
        [&] { forEachStep(0, whole, [&]<class F>(int i) { store(out, i, argument(load<F>(z, i))); }); });
    for (int i = whole; i < binCount(z); ++i)
        out[i] = argument(zarvo::splatComplex(z[i]))[0];
}

} // namespace varuz
