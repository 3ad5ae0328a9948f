/*
 * Checks that the short-time Fourier transform rebuilds its input, and when it completes a frame.
 * The first test passes blocks of varying length through untouched spectra and compares the buses
 * with the delayed input. The second records the sample index given to the callback.
 */
#include "varuz/stft.h"

#include "support/tones.h"

#include <gtest/gtest.h>

using namespace varuz;

namespace {

constexpr STFTProcessor::Sizes sizes{
    .numChannels = 2, .maxFrames = 100, .analysisLength = 200, .fftSize = 512, .maxSpan = 90};
constexpr int length = 2000;
const std::vector<float> input[] = {support::whiteNoise(length, 1), support::whiteNoise(length, 2)};

} // namespace

TEST(STFT, UntouchedSpectraGiveTheInputBackOnTheirBusAfterAFixedDelay) {
    const STFTProcessor::VoiceInfo voices[] = {{15}, {2}, {15}};
    const STFTProcessor::WindowParameters windows[] = {{0, 88, 4}, {0, 90, 3}, {30, 24, 6}, {0, 20, 2}};
    for (const auto& window : windows) {
        STFTProcessor stft;
        stft.initialize(sizes);
        // Block lengths run 0, 37, 74, 10, 47 and on, and reach the maxFrames of 100 too.
        for (int start = 0, frames = 0; start + frames <= length;
             start += frames, frames = (frames + 37) % 101) {
            const float* const inputs[] = {input[0].data() + start, input[1].data() + start};
            stft.nextBuffer(inputs, voices, frames, window, [](auto, int) {});
            // Skips the start-up. From sample 300 on, the output is the input of 89 samples
            // before, whatever the span.
            for (int i = std::max(300 - start, 0); i < frames; ++i)
                for (int c = 0; c < 2; ++c) {
                    const float expected = input[c][start + i - (sizes.maxSpan - 1)];
                    ASSERT_NEAR(stft.busOutput(2, c)[i], expected, 1e-5) << "span " << window.span;
                    // Two voices share bus 15, so their outputs add up.
                    ASSERT_NEAR(stft.busOutput(15, c)[i], 2 * expected, 1e-5);
                    ASSERT_EQ(stft.busOutput(0, c)[i], 0);
                }
        }
    }
}

TEST(STFT, OnlyANewSpanRestartsTheFraming) {
    const STFTProcessor::VoiceInfo voices[] = {{0}};
    const float* const inputs[] = {input[0].data(), input[1].data()};
    STFTProcessor stft;
    const auto framesIn = [&](int span) {
        std::vector<int> completed;
        stft.nextBuffer(inputs, voices, 100, {0, span, 2}, [&](auto, int t) { completed.push_back(t); });
        return completed;
    };
    stft.initialize(sizes);
    // The first frame needs the analysisLength of 200 samples, so it completes at index 99 of the
    // second call.
    EXPECT_TRUE(framesIn(80).empty());
    EXPECT_EQ(framesIn(80), std::vector{99});
    // The same span carries on even after this: frames follow every 80 / 2 = 40 samples, at 39 and
    // 79. Span 60 then waits for 200 samples afresh.
    stft.initialize(sizes);
    EXPECT_EQ(framesIn(80), (std::vector{39, 79}));
    EXPECT_TRUE(framesIn(60).empty());
    EXPECT_EQ(framesIn(60), std::vector{99});
}
