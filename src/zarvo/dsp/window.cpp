/*
 * Computes one window sample per call from closed formulas, with no table or state. `evalWindow`
 * turns the alignment into a position within a period. `windowAt` then evaluates the shape there:
 * a triangle, a cosine sum, a ratio of Bessel series or a constant 1.
 */
#include "zarvo/dsp/window.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace zarvo {
namespace {

constexpr long double pi = std::numbers::pi_v<long double>;

/// The modified Bessel function of the first kind and order 0, by its power series.
double besselI0(double x) {
    constexpr int terms = 33;
    double sum = 1;
    double root = 1;
    for (int k = 1; k < terms; ++k) {
        // `root` is (x/2)^k / k!, and its square is the series term. For x = 2 the terms run 1, 1,
        // 0.25, 0.028.
        root *= x / (2 * k);
        sum += root * root;
    }
    return sum;
}

double kaiser(double position, float alpha) {
    // Runs from -1 to 1 over the period, which keeps the square root real. The result is 1 at the
    // centre and 1 / I0(beta) at the ends.
    const double centred = 2 * position - 1;
    const auto beta = static_cast<double>(pi * alpha);
    return besselI0(beta * std::sqrt(1 - centred * centred)) / besselI0(beta);
}

double cosineSum(double angle, std::initializer_list<double> weights) {
    double sum = 0;
    int harmonic = 0;
    for (const double weight : weights)
        sum += weight * std::cos(harmonic++ * angle);
    return sum;
}

double windowAt(WindowDesc desc, int i, int period) {
    const auto angle = static_cast<double>(2 * pi * i / period);
    const double half = period / 2.0;
    switch (desc.type) {
    case WindowType::bartlett: return 1 - std::abs(i - half) / half;
    case WindowType::hann: return cosineSum(angle, {0.5, -0.5});
    case WindowType::hamming: return cosineSum(angle, {0.54, -0.46});
    case WindowType::nuttall: return cosineSum(angle, {0.355768, -0.487396, 0.144232, -0.012604});
    case WindowType::blackmanNuttall: return cosineSum(angle, {0.3635819, -0.4891775, 0.1365995, -0.0106411});
    case WindowType::blackmanHarris: return cosineSum(angle, {0.35875, -0.48829, 0.14128, -0.01168});
    case WindowType::flatTop: return cosineSum(angle, {1, -1.93, 1.29, -0.388, 0.028});
    case WindowType::kaiser: return kaiser(static_cast<double>(i) / period, desc.param);
    default: return 1;
    }
}

} // namespace

double evalWindow(WindowDesc desc, int n, int size) {
    switch (desc.alignment) {
    // With size 8, samples 1 to 7 sit at positions 2 to 8; sample 0 reads position 7, the mirror
    // image of position 1.
    case WindowAlignment::right: return windowAt(desc, n == 0 ? size - 1 : n + 1, size);
    case WindowAlignment::symmetric: return windowAt(desc, n, size - 1);
    default: return windowAt(desc, n, size);
    }
}

} // namespace zarvo
