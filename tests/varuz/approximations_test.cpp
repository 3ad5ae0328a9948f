#include "varuz/approximations.h"
#include "varuz/simd_sincos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace varuz;

TEST(Approximations, SineAndCosineFollowTheLibraryThroughAllOctants) {
    for (float x = -3000; x < 3000; x += 0.377f) {
        const Complex4 z = unitPhasor(zarvo::splat<f32x4>(x));
        ASSERT_NEAR(z.re[0], std::cos(double{x}), 2e-7) << x;
        ASSERT_NEAR(z.im[3], std::sin(double{x}), 2e-7) << x;
    }
}

TEST(Approximations, LogarithmFollowsTheLibrary) {
    for (float x = 1e-30f; x < 1e30f; x *= 1.0371f)
        ASSERT_FLOAT_EQ(approximateLog(x), std::log(x)) << x;
    EXPECT_TRUE(std::isnan(approximateLog(0)));
}

TEST(Approximations, ArgumentFollowsTheLibraryAroundTheCircle) {
    std::vector<Complex> z{{0, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}};
    for (int i = 0; i < 200; ++i)
        z.push_back({3 * std::cos(0.0317f * i), 3 * std::sin(0.0317f * i)});
    std::vector<float> angles(z.size());
    computeComplexArg_simd(z, angles);
    for (std::size_t i = 0; i < z.size(); ++i)
        EXPECT_NEAR(angles[i], std::atan2(z[i].im, z[i].re), 1e-5) << i;
}
