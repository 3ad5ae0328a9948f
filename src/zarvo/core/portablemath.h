#pragma once

// Sine, cosine and logarithm in double precision from the four basic operations alone, so that they give
// the same bits on every system. The systems' own differ in the last bit now and then, and a reverb whose
// tank feeds a pitch shifter carries such a bit into a difference that can be heard.

#include <cmath>

namespace zarvo {
namespace portable {

// pi/2 in three parts; the first two end in twenty zero bits, so that their products with the number of
// quarter turns are exact below a million turns.
inline constexpr double quarterTurnHigh = 0x1.921fb544p+0;
inline constexpr double quarterTurnMiddle = 0x1.0b4611a6p-34;
inline constexpr double quarterTurnLow = 0x1.3198a2e037073p-69;
inline constexpr double quarterTurnsPerRadian = 0x1.45f306dc9c883p-1;

/// Taylor series, exact to within rounding on [-pi/4, pi/4].
inline double sinNearZero(double r) {
    const double z = r * r;
    constexpr double c3 = -1.0 / 6, c5 = 1.0 / 120, c7 = -1.0 / 5040, c9 = 1.0 / 362880,
                     c11 = -1.0 / 39916800, c13 = 1.0 / 6227020800, c15 = -1.0 / 1307674368000,
                     c17 = 1.0 / 355687428096000;
    return r + r * z * (c3 + z * (c5 + z * (c7 + z * (c9 + z * (c11 + z * (c13 + z * (c15 + z * c17)))))));
}

inline double cosNearZero(double r) {
    const double z = r * r;
    constexpr double c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320, c10 = -1.0 / 3628800,
                     c12 = 1.0 / 479001600, c14 = -1.0 / 87178291200, c16 = 1.0 / 20922789888000,
                     c18 = -1.0 / 6402373705728000;
    return 1 - z / 2 +
           z * z * (c4 + z * (c6 + z * (c8 + z * (c10 + z * (c12 + z * (c14 + z * (c16 + z * c18)))))));
}

/// The sine of `x` shifted by `quarters` quarter turns.
inline double shifted(double x, long long quarters) {
    const double k = std::nearbyint(x * quarterTurnsPerRadian);
    const double r = x - k * quarterTurnHigh - k * quarterTurnMiddle - k * quarterTurnLow;
    switch ((static_cast<long long>(k) + quarters) & 3) {
    case 0: return sinNearZero(r);
    case 1: return cosNearZero(r);
    case 2: return -sinNearZero(r);
    default: return -cosNearZero(r);
    }
}

/// The natural logarithm of a mantissa in [sqrt(1/2), sqrt(2)), by the series of 2 atanh((m - 1) / (m + 1)).
inline double logNearOne(double m) {
    const double s = (m - 1) / (m + 1), z = s * s;
    constexpr double c3 = 1.0 / 3, c5 = 1.0 / 5, c7 = 1.0 / 7, c9 = 1.0 / 9, c11 = 1.0 / 11, c13 = 1.0 / 13,
                     c15 = 1.0 / 15, c17 = 1.0 / 17, c19 = 1.0 / 19, c21 = 1.0 / 21;
    const double series =
        c3 +
        z * (c5 + z * (c7 + z * (c9 + z * (c11 + z * (c13 + z * (c15 + z * (c17 + z * (c19 + z * c21))))))));
    return 2 * s + 2 * s * z * series;
}

// ln 2 in two parts; the first ends in zero bits, so that its product with an exponent is exact.
inline constexpr double ln2High = 0x1.62e42fefa38p-1;
inline constexpr double ln2Low = 0x1.ef35793c7673p-45;

} // namespace portable

/// Within an ulp or two of the true sine for |x| below a million; the same bits everywhere.
inline double portableSin(double x) {
    return portable::shifted(x, 0);
}

inline double portableCos(double x) {
    return portable::shifted(x, 1);
}

/// The natural logarithm, within an ulp or two, for positive finite `x`; the rest as the system's.
inline double portableLog(double x) {
    if (!(x > 0) || !std::isfinite(x))
        return std::log(x);
    int exponent = 0;
    double m = std::frexp(x, &exponent);
    if (m < 0x1.6a09e667f3bcdp-1) { // sqrt(1/2)
        m *= 2;
        --exponent;
    }
    const double e = exponent;
    return e * portable::ln2High + (portable::logNearOne(m) + e * portable::ln2Low);
}

} // namespace zarvo
