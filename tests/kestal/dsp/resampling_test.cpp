/*
 * Sends complex tones through the up- and downsampler and measures how much of a given frequency
 * comes out. One function makes the tones and another correlates a signal with them, so level,
 * delay, images and aliases are all read from the same complex number.
 */
#include "kestal/dsp/oversampling.h"
#include "kestal/dsp/undersampling.h"

#include <gtest/gtest.h>

#include <numbers>

namespace kestal {
namespace {

constexpr double rate = 48000, turn = 2 * std::numbers::pi;
constexpr int hostFrames = 960; // the second half holds whole periods of every multiple of 100 Hz

/// A complex tone, with its real part on the left.
std::vector<StereoFrame> tone(double hz, int factor) {
    std::vector<StereoFrame> frames(hostFrames * factor);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double phase = turn * hz * double(i) / (rate * factor);
        frames[i] = StereoFrame{std::cos(phase), std::sin(phase)};
    }
    return frames;
}

/// How much of a complex tone the settled half of `frames` holds.
std::complex<double> share(std::span<const StereoFrame> frames, double hz) {
    // The factor is recovered from the length, so `frames` must hold a whole multiple of 960
    // frames.
    const auto reference = tone(hz, int(frames.size()) / hostFrames);
    std::complex<double> sum;
    for (std::size_t i = frames.size() / 2; i < frames.size(); ++i)
        sum += std::complex(frames[i][0], frames[i][1]) * std::complex(reference[i][0], -reference[i][1]);
    // Only half the frames are summed, hence the 2. The tone itself gives 1, and any other
    // multiple of 100 Hz cancels out.
    return 2.0 * sum / double(frames.size());
}

TEST(Resampling, IsFlatFreeOfImagesAndAliasesAndAboutTwoSamplesLate) {
    for (const int factor : {1, 2, 4, 8})
        for (const double hz : {1000, 9000, 18000}) {
            SCOPED_TRACE(testing::Message() << factor << "x, " << hz << " Hz");
            std::vector<StereoFrame> raised(hostFrames * factor);
            IIRUpsamplerNx().nextBuffer(tone(hz, 1), raised);
            for (int image = 1; image < factor; ++image) {
                auto stray = tone(hz + image * rate, factor);
                EXPECT_LT(std::abs(share(raised, hz + image * rate)), 0.001);
                // A tone one or more host rates higher would fold onto `hz` if the downsampler let
                // it through.
                EXPECT_LT(std::abs(share(IIRDownsamplerNx().nextBuffer(stray, factor), hz)), 0.001);
            }

            const auto response = share(IIRDownsamplerNx().nextBuffer(raised, factor), hz);
            EXPECT_NEAR(20 * std::log10(std::abs(response)), 0, 0.01);
            // At 1000 Hz a period lasts 48 samples, so a lag of about two cannot wrap round. At
            // 18000 Hz it lasts under three.
            if (hz == 1000) {
                EXPECT_NEAR(-std::arg(response) / turn * rate / hz, IIRDownsamplerNx::latencySamples, 0.8);
            }
        }
}

} // namespace
} // namespace kestal
