#include "tarsin/engine/spectrumgrab.h"

#include "support/tones.h"

#include <gtest/gtest.h>

namespace {

constexpr float untouched = 1000;

/// The 288 levels after `signal`, measured at its last sample.
std::vector<float> measure(float rate, std::span<const float> signal, std::size_t blockSize = 128) {
    tarsin::SpectrumGrab grab;
    grab.initialize(rate);
    std::vector<float> levels(288, untouched);
    while (!signal.empty()) {
        EXPECT_EQ(levels[0], untouched);
        const auto block = signal.first(std::min(blockSize, signal.size()));
        signal = signal.subspan(block.size());
        grab.nextBuffer(block, signal.empty(), static_cast<int>(block.size()) - 1, levels, 80, 18000);
    }
    return levels;
}

} // namespace

TEST(SpectrumGrab, ShowsAToneAtItsFrequencyAndLevel) {
    // Level 100, at 6324 Hz, reads bin 269 of 2048; a full-scale tone there has a quarter of that size.
    const auto levels = measure(48000, support::sineWave(6000, 269.0 / 2048));
    EXPECT_NEAR(levels[100], 20 * std::log10(512.0), 0.01);
    EXPECT_LT(std::max(levels[97], levels[103]), levels[100] - 40);
}

TEST(SpectrumGrab, LagsTheMeasurementByAboutOneAndAHalfWindows) {
    // Windows of 1440 samples end at 1439, 2159, ...; the first to see this tone ends at 5759.
    std::vector<float> signal = support::sineWave(8000, 269.0 / 2048);
    std::fill_n(signal.begin(), 5040, 0.0f);
    EXPECT_NEAR(measure(48000, std::span(signal).first(7400), 1)[100], -140, 1e-3);
    EXPECT_GT(measure(48000, std::span(signal).first(7700), 1)[100], 40);
}

TEST(SpectrumGrab, ReadsTheFloorAboveNyquistAtAnyRate) {
    for (const auto& [rate, firstAbove] :
         {std::pair{1000.0f, 8}, {22050.0f, 176}, {32000.0f, 256}, {1.3e6f, 288}}) {
        const auto levels = measure(rate, support::whiteNoise(static_cast<int>(rate / 8)));
        for (int i = 0; i < 288; ++i)
            ASSERT_EQ(levels[i] > -100, i < firstAbove) << rate << " Hz, level " << i;
    }
}
