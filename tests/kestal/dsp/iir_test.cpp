/*
 * Designs digital filters from analogue prototypes and compares their response with closed
 * formulas or known limits. Each design goes from a normalised low pass through the transform to
 * the wanted kind and cutoff, and then into coefficients. Responses are asked for at a fraction of
 * the sample rate, so 0.5 is Nyquist.
 */
#include "kestal/dsp/iir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kestal;

namespace {

constexpr double rate = 48000;
constexpr float cutoffHz = 2000;
constexpr float rippleDb = 1;
constexpr float stopbandDb = 40;

IIRFilter<8> design(IIRDesign prototype, IIRDescriptor descriptor) {
    const auto analog = generateSPlaneHalfBandLowPass<8>(prototype, descriptor.order, rippleDb, stopbandDb);
    IIRFilter<8> filter;
    filter.generateCoefficients(poleFilterTransform(analog, descriptor, rate));
    return filter;
}

double chebyshev(int order, double x) {
    // The cosine form holds up to x = 1 and the hyperbolic one above it, where acos has no real
    // value. Order 2 at x = 2 gives 7.
    return x > 1 ? std::cosh(order * std::acosh(x)) : std::cos(order * std::acos(x));
}

/// The textbook power response of a prototype at `w` rad/s.
double analoguePower(IIRDesign prototype, int order, double w) {
    const auto epsilonSquared = [](double decibels) { return std::pow(10.0, decibels / 10) - 1; };
    if (prototype == IIRDesign::chebyshev1)
        return 1 / (1 + epsilonSquared(rippleDb) * std::pow(chebyshev(order, w), 2));
    if (prototype == IIRDesign::chebyshev2)
        return 1 / (1 + epsilonSquared(stopbandDb) / std::pow(chebyshev(order, 1 / w), 2));
    // At w = 1 this gives one half for every order, while the first Chebyshev type is down by the
    // ripple there and the second by the stopband figure.
    return 1 / (1 + std::pow(w, 2 * order));
}

} // namespace

TEST(PoleZeroDesign, BilinearFiltersHaveTheTextbookMagnitudes) {
    // The bilinear transform bends the frequency axis by this tangent, so the formula must be
    // asked at the bent frequency. At the cutoff w is 1, and a high pass takes the inverse ratio.
    const auto warp = [](double hz) { return std::tan(std::numbers::pi * hz / rate); };
    for (const auto prototype : {IIRDesign::butterworth, IIRDesign::chebyshev1, IIRDesign::chebyshev2})
        for (const auto kind : {IIRDescriptor::lowPass, IIRDescriptor::highPass})
            for (const int order : {2, 5, 8}) {
                const auto filter = design(prototype, {kind, IIRDescriptor::bilinear, order, cutoffHz});
                for (const double hz : {300.0, 1500.0, 2000.0, 2600.0, 9000.0}) {
                    const double w =
                        std::pow(warp(hz) / warp(cutoffHz), kind == IIRDescriptor::lowPass ? 1 : -1);
                    // Dividing by the power near w = 0 sets the passband end to 1. Even orders of
                    // the first Chebyshev type would otherwise start at the bottom of their
                    // ripple, about 0.79.
                    EXPECT_NEAR(std::norm(filter.response(hz / rate)),
                                analoguePower(prototype, order, w) / analoguePower(prototype, order, 1e-9),
                                1e-8)
                        << int(prototype) << ", " << kind << ", order " << order << ", " << hz << " Hz";
                }
            }
}

TEST(PoleZeroDesign, BesselLowPassesHaveAFlatDelayAndSettleOnTheirInput) {
    constexpr float slowHz = 30;
    for (int order = 2; order <= 8; ++order) {
        auto filter =
            design(IIRDesign::bessel, {IIRDescriptor::lowPass, IIRDescriptor::matchedZ, order, slowHz});
        // A phase of -w at both points means one delay for both, 1 / (2 pi 30) s or about 255
        // samples.
        for (const double w : {0.1, 0.5})
            EXPECT_NEAR(std::arg(filter.response(w * slowHz / rate)), -w, 1e-3) << order;
        std::vector<double> output(2400);
        filter.nextBuffer(0.5, output);
        EXPECT_LT(output.front(), 1e-4);
        // The second buffer continues from the state the first one left, 100 ms in all.
        filter.nextBuffer(0.5, output);
        EXPECT_NEAR(output.back(), 0.5, 1e-6) << order;
    }
}

TEST(PoleZeroDesign, MatchedHighPassBlocksDcAndPassesNyquist) {
    const auto filter =
        design(IIRDesign::chebyshev1, {IIRDescriptor::highPass, IIRDescriptor::matchedZ, 3, 15000});
    EXPECT_NEAR(std::abs(filter.response(0)), 0, 1e-12);
    EXPECT_NEAR(std::abs(filter.response(0.5)), 1, 1e-12);
}
