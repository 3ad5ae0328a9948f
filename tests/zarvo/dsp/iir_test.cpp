/*
 * Checks filter designs through their frequency response, then checks that the running filter
 * matches that response. Frequencies passed to response() are fractions of the sample rate, so 0.5
 * is Nyquist. Expected gains come from closed formulas.
 */
#include "zarvo/dsp/iir.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using namespace zarvo;

TEST(Biquad, CookbookDesignsHaveTheirGainsAtDcCornerAndNyquist) {
    using enum BiquadType;
    const double boost = std::pow(10.0, 12.0 / 20);
    const double q = 0.8;
    // The 12 dB boost is a factor of about 3.98. At the corner a shelf reaches half of it in
    // decibels, hence the square root, while low and high pass have gain q there.
    const struct {
        BiquadType type;
        double dc, corner, nyquist;
    } cases[] = {{lowPass, 1, q, 0},
                 {highPass, 0, q, 1},
                 {bandPass, 0, 1, 0},
                 {notch, 1, 0, 1},
                 {peak, 1, boost, 1},
                 {lowShelf, boost, std::sqrt(boost), 1},
                 {highShelf, 1, std::sqrt(boost), boost},
                 {allPass, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const BiquadCoeffs coeffs = generateBiquad(c.type, 3000, 48000, 12, q);
        EXPECT_NEAR(std::abs(coeffs.response(0)), c.dc, 1e-4);
        EXPECT_NEAR(std::abs(coeffs.response(3000.0 / 48000)), c.corner, 1e-4);
        EXPECT_NEAR(std::abs(coeffs.response(0.5)), c.nyquist, 1e-4);
        // The coefficients are doubles, but each must hold a value that a float can represent
        // exactly.
        for (const double value : {coeffs.b0, coeffs.b1, coeffs.b2, coeffs.a1, coeffs.a2})
            EXPECT_EQ(value, static_cast<float>(value));
    }
}

TEST(Biquad, LowShelfNearTwentyHertzIsStableAtEveryRate) {
    for (const double rate : {48e3, 192e3, 384e3, 768e3, 1.3e6})
        for (double gainDb = -18; gainDb <= 18; gainDb += 0.5) {
            const BiquadCoeffs c = generateBiquad(BiquadType::lowShelf, 20, rate, gainDb, 0.375);
            // The sum is the denominator at DC and a2 is the product of the poles. Near 20 Hz the
            // poles crowd towards z = 1, where slight rounding could push one out.
            EXPECT_TRUE(1 + c.a1 + c.a2 > 0 && c.a2 < 1) << rate << " Hz, " << gainDb << " dB";
        }
}

TEST(Biquad, MatchedShelfFollowsItsAnalogueModel) {
    for (const double gainDb : {-12.0, 0.0, 9.0})
        for (const double hz : {0.0, 1000.0, 8000.0, 20000.0}) {
            const double gain = std::pow(10.0, gainDb / 20);
            const double x = hz * hz / (8000.0 * 8000.0);
            // This is a power ratio. At 8000 Hz x is 1 and the ratio equals `gain`, which is half
            // the decibels: 4.5 for a 9 dB shelf.
            const double analogueDb = 10 * std::log10((1 + gain * x) / (1 + x / gain));
            const auto h = biquadOnePoleHighShelfMatching(8000, 48000, gainDb).response(hz / 48000);
            EXPECT_NEAR(20 * std::log10(std::abs(h)), analogueDb, 0.3) << gainDb << " dB at " << hz;
        }
}

TEST(Biquad, ImpulseResponseAcrossBlocksMatchesTheTransferFunction) {
    const BiquadCoeffs coeffs = generateBiquad(BiquadType::peak, 5000, 48000, 6, 1);
    std::vector<double> signal(256);
    signal[0] = 1;
    BiquadDelay state;
    // Filters in place, with the split right after the impulse, so the whole tail depends on the
    // state carried over.
    for (const std::span<double> block : {std::span(signal).first(1), std::span(signal).subspan(1)})
        state.nextBuffer(block, block, coeffs);
    std::complex<double> measured;
    for (std::size_t n = 0; n < signal.size(); ++n)
        measured += signal[n] * std::polar(1.0, -2 * std::numbers::pi * 0.08 * n);
    EXPECT_LT(std::abs(measured - coeffs.response(0.08)), 1e-9);
}
