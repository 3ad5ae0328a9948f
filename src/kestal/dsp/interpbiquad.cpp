/*
 * Filters stereo blocks with a biquad whose coefficients move one step per sample towards the
 * target, or stay put for a whole block once a step no longer changes them.
 */
#include "kestal/dsp/interpbiquad.h"

#include "zarvo/dsp/units.h"

namespace kestal {
namespace {

using zarvo::BiquadCoeffs;
using zarvo::glide;

constexpr float glideSeconds = 0.15f;

BiquadCoeffs stepTowards(BiquadCoeffs c, const BiquadCoeffs& target, double k) {
    return {glide(c.b0, target.b0, k), glide(c.b1, target.b1, k), glide(c.b2, target.b2, k),
            glide(c.a1, target.a1, k), glide(c.a2, target.a2, k)};
}

} // namespace

void InterpolatedBiquad::initialize(float sampleRate) {
    *this = {};
    glide_ = zarvo::smoothingCoefficient(glideSeconds, sampleRate);
}

void InterpolatedBiquad::nextBuffer(std::span<StereoFrame> io, const BiquadCoeffs& target) {
    if (!std::exchange(initialized_, true))
        coeffs_ = target;
    // Tests a step rather than equality with the target, so a glide that rounding stalls just
    // short of it also ends up here.
    if (stepTowards(coeffs_, target, glide_) == coeffs_)
        return state_.nextBuffer(io, io, coeffs_);

    for (StereoFrame& frame : io) {
        coeffs_ = stepTowards(coeffs_, target, glide_);
        frame = state_.nextSample(frame, coeffs_);
    }
}

} // namespace kestal
