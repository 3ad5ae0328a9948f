#include "kestal/dsp/iir.h"

#include <utility>

namespace kestal {
namespace {

/// c1 and c2 of the polynomial 1 + c1 z^-1 + c2 z^-2 with these roots.
std::pair<double, double> expand(std::span<const Root> roots) {
    const Root p = roots[0];
    if (roots.size() == 1)
        return {-p.real(), 0};
    if (p.imag() != 0)
        return {-2 * p.real(), p.real() * p.real() + p.imag() * p.imag()};
    return {-(p.real() + roots[1].real()), p.real() * roots[1].real()};
}

} // namespace

zarvo::BiquadCoeffs biquadFromRoots(std::span<const Root> poles, std::span<const Root> zeros) {
    const auto [b1, b2] = expand(zeros);
    const auto [a1, a2] = expand(poles);
    return {1, b1, b2, a1, a2};
}

} // namespace kestal
