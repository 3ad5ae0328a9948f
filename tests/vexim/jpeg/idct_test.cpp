/*
 * Compares the inverse transforms with the sum of cosine waves that defines them. Random blocks
 * with 1 to 64 leading coefficients go through a transform, and each sample is then worked out
 * again in floating point. The plain and the doubling transform share this check and differ in
 * wave, side and tolerance.
 */
#include "vexim/codecs/jpeg/idct.h"

#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace vexim::jpeg {
namespace {

/// The orthonormal DCT basis of `length` samples.
double basis(int frequency, int sample, int length) {
    return std::sqrt((frequency ? 2.0 : 1.0) / length) *
           std::cos((sample + 0.5) * frequency * std::numbers::pi / length);
}

double plainBasis(int frequency, int sample) {
    return basis(frequency, sample, 8);
}

/// The same wave over sixteen samples: each half of it is analysed in four, and synthesised in eight.
double doubledBasis(int frequency, int sample) {
    double sum = 0;
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n)
            sum += basis(frequency, sample / 8 * 4 + n, 8) * basis(k, n, 4) * basis(k, sample % 8, 8);
    // Four samples of value c give a coefficient of 2c, which eight samples turn into 2c /
    // sqrt(8); the factor sqrt(2) restores c.
    return sum * std::numbers::sqrt2;
}

void expectTextbookResult(void transform(const Block&, SampleArea), int side, double wave(int, int),
                          double tolerance) {
    std::mt19937 random(1);
    ZigZagBlock unitSteps;
    unitSteps.fill(1);
    // Ten coefficients in zigzag order stay in the 4 x 4 corner of low frequencies; the eleventh
    // leaves it.
    for (const int end : {1, 2, 10, 11, 35, 64}) {
        Block block;
        for (int position = 0; position < end; ++position)
            block.set(position, int(random() % 301) - 150, unitSteps);
        std::vector<std::uint8_t> samples(side * side);
        transform(block, {samples.data(), side});

        for (int i = 0; i < side * side; ++i) {
            // A lone first coefficient of 80 gives 128 + 80 / 8 = 138. In the sum, k / 8 is the
            // horizontal frequency and k % 8 the vertical one.
            double expected = 128;
            for (int k = 0; k < blockLength; ++k)
                expected += block.coefficients[k] * wave(k / 8, i % side) * wave(k % 8, i / side);
            ASSERT_NEAR(samples[i], std::clamp(expected, 0.0, 255.0), tolerance) << end << " coefficients";
        }
    }
}

TEST(JPEGTransform, MatchesTheTextbookInverseDCT) {
    expectTextbookResult(idct, 8, plainBasis, 0.65);
}

TEST(JPEGTransform, DoublingMatchesResynthesisOfEachQuarter) {
    expectTextbookResult(idctDoubled, 16, doubledBasis, 1.5);
}

} // namespace
} // namespace vexim::jpeg
