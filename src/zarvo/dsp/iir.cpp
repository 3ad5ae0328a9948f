#include "zarvo/dsp/iir.h"

#include "zarvo/dsp/rounding.h"

#include <cmath>
#include <numbers>

namespace zarvo {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;
constexpr double highestRoundedLowShelfRate = 192000;

BiquadCoeffs normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

double halfGain(double gainDb) {
    return static_cast<double>(std::pow(10.0L, gainDb / 40.0L));
}

/// A low shelf for `side` = 1; -1 mirrors it into a high shelf.
BiquadCoeffs shelf(double side, double cosine, double alpha, double a) {
    const double c = side * cosine;
    const double slope = 2 * std::sqrt(a) * alpha;
    const double upper = (a + 1) - (a - 1) * c;
    const double lower = (a + 1) + (a - 1) * c;
    return normalised(a * (upper + slope), side * 2 * a * ((a - 1) - (a + 1) * c), a * (upper - slope),
                      lower + slope, side * -2 * ((a - 1) + (a + 1) * c), lower - slope);
}

BiquadCoeffs cookbook(BiquadType type, double c, double alpha, double gainDb) {
    const auto withZeros = [=](double b0, double b1, double b2) {
        return normalised(b0, b1, b2, 1 + alpha, -2 * c, 1 - alpha);
    };
    switch (type) {
    case BiquadType::lowPass: return withZeros((1 - c) / 2, 1 - c, (1 - c) / 2);
    case BiquadType::highPass: return withZeros((1 + c) / 2, -(1 + c), (1 + c) / 2);
    case BiquadType::bandPass: return withZeros(alpha, 0, -alpha);
    case BiquadType::notch: return withZeros(1, -2 * c, 1);
    case BiquadType::allPass: return withZeros(1 - alpha, -2 * c, 1 + alpha);
    case BiquadType::lowShelf: return shelf(1, c, alpha, halfGain(gainDb));
    case BiquadType::highShelf: return shelf(-1, c, alpha, halfGain(gainDb));
    case BiquadType::peak: break;
    }
    const double a = halfGain(gainDb);
    return normalised(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

/// The coefficient of a first-order section whose magnitude meets the analogue one at DC and near
/// the Nyquist frequency. `curvature` is the analogue factor on the squared frequency.
double matchedRoot(double curvature) {
    constexpr double twoOverPiSquared = 0.20264236728467555;
    constexpr long double matchPoint = 0.86; // of the Nyquist frequency
    constexpr double overMatchPointSquared = 1.3520822065981613;
    const auto offset = static_cast<double>(1 / (1 - std::cos(matchPoint * pi)));
    const double x = twoOverPiSquared * (overMatchPointSquared + curvature) - offset;
    return -x / (1 + x + std::sqrt(1 + 2 * x));
}

} // namespace

std::complex<double> BiquadCoeffs::response(double frequency) const {
    const auto omega = static_cast<double>(2 * pi * frequency);
    const std::complex<double> z1 = std::polar(1.0, -omega);
    const std::complex<double> z2 = std::polar(1.0, -2 * omega);
    return (b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2);
}

BiquadCoeffs generateBiquad(BiquadType type, double frequency, double sampleRate, double gainDb, double q) {
    const auto omega = static_cast<double>(2 * pi * frequency / sampleRate);
    const BiquadCoeffs c = cookbook(type, std::cos(omega), std::sin(omega) / (2 * q), gainDb);
    if (type == BiquadType::lowShelf && sampleRate > highestRoundedLowShelfRate)
        return c;
    return {roundToFloat(c.b0), roundToFloat(c.b1), roundToFloat(c.b2), roundToFloat(c.a1),
            roundToFloat(c.a2)};
}

BiquadCoeffs biquadOnePoleHighShelfMatching(double frequency, double sampleRate, double gainDb) {
    const double gain = std::pow(10.0, gainDb / 20);
    const double corner = 2 * frequency / sampleRate;
    const double pole = matchedRoot(1 / (gain * (corner * corner)));
    const double zero = matchedRoot(gain / (corner * corner));
    const double b0 = (1 + pole) / (1 + zero);
    const double b1 = zero * b0;
    return {b0, b1, 0, b0 + b1 - 1, 0};
}

} // namespace zarvo
