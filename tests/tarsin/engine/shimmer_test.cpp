#include "tarsin/engine/shimmer.h"

#include "support/allocations.h"
#include "support/tones.h"
#include "zarvo/core/widelanes.h"

#include <gtest/gtest.h>

#include <fstream>

using tarsin::ShimmerHelper;

namespace {

constexpr float rate = 48000;

/// Some input, and the send that it is given with.
struct Piece {
    std::vector<float> signal;
    float gain = 1;
};

/// Gives the shimmer of each sample, whatever the delay it returns after.
struct Shimmer {
    explicit Shimmer(float sampleRate = rate, std::size_t frames = 128, int delay = 0)
        : blockSize(frames), returnDelay(std::max<std::size_t>(delay, frames)) {
        helper.initialize(sampleRate, static_cast<int>(frames), static_cast<int>(returnDelay));
    }

    /// The pieces follow one another.
    std::vector<float> run(const std::vector<Piece>& pieces, float semitones) {
        std::vector<double> input;
        std::vector<float> gains;
        for (const Piece& piece : pieces) {
            input.insert(input.end(), piece.signal.begin(), piece.signal.end());
            gains.resize(input.size(), piece.gain);
        }
        // Silence at the end brings back the shimmer of the last samples.
        input.resize(input.size() + returnDelay);
        gains.resize(input.size(), gains.empty() ? 1 : gains.back());
        std::vector<double> returned(input.size());
        const support::AllocationCounter allocations;
        for (std::size_t start = 0; start < input.size();) {
            // A block ends where the send changes, and an irregular host cuts it short now and then.
            const std::size_t longest = irregular ? (start * 7919 + 13) % blockSize + 1 : blockSize;
            std::size_t frames = 1;
            while (frames < std::min(longest, input.size() - start) && gains[start + frames] == gains[start])
                ++frames;
            const std::span block = std::span(input).subspan(start, frames);
            helper.addReturn(std::span(returned).subspan(start, frames));
            helper.nextBuffer(block, block, semitones, gains[start]);
            start += frames;
        }
        EXPECT_EQ(allocations.count(), 0u);
        return {returned.begin() + std::ptrdiff_t(returnDelay), returned.end()};
    }

    std::vector<float> run(const std::vector<float>& signal, float semitones, float gain = 1) {
        return run({{signal, gain}}, semitones);
    }

    ShimmerHelper helper;
    std::size_t blockSize;
    std::size_t returnDelay;
    bool irregular = false;
};

bool isSilent(std::span<const float> signal) {
    return std::ranges::all_of(signal, [](float sample) { return sample == 0; });
}

/// What a tank sends the shimmer: a chord over a noisy tail that dies away, and a click, in a second.
std::vector<float> phrase(float sampleRate) {
    const auto frames = static_cast<int>(sampleRate);
    std::vector<float> signal = support::whiteNoise(frames, 5);
    for (int i = 0; i < frames; ++i)
        signal[i] *= 0.5f * std::exp(-4.0f * static_cast<float>(i) / sampleRate);
    for (const float hz : {220.0f, 277.2f, 329.6f, 440.0f}) {
        const std::vector<float> tone = support::sineWave(frames, hz / sampleRate);
        for (int i = 0; i < frames; ++i)
            signal[i] += 0.1f * tone[i] * std::exp(-3.0f * static_cast<float>(i) / sampleRate);
    }
    signal[frames * 3 / 5] += 0.8f;
    return signal;
}

std::vector<float> readRender(const char* name, std::size_t count) {
    std::vector<float> render(count);
    std::ifstream file(std::string(RENDERS "/") + name, std::ios::binary);
    file.read(reinterpret_cast<char*>(render.data()), std::ssize(render) * sizeof(float));
    render.resize(static_cast<std::size_t>(file.gcount()) / sizeof(float));
    return render;
}

} // namespace

TEST(ShimmerHelper, ShiftsAToneByItsInterval) {
    for (const float semitones : {12.0f, 6.0f, -12.0f, -6.0f, 0.0f}) {
        const auto output = Shimmer().run(support::sineWave(19200, 880 / rate), semitones);
        const double shifted = 880 * std::exp2(semitones / 12) / rate;
        EXPECT_GT(support::purityNear(std::span(output).last(9600), shifted, 2 / rate), 0.98) << semitones;
    }
}

// Recorded from a plain scalar version with a full heap, which this one follows to -145 dB.
TEST(ShimmerHelper, SoundsAsItAlwaysHas) {
    const struct {
        float semitones;
        float recorded[8];
    } cases[] = {
        {12, {0.005602f, -0.008469f, -0.001148f, 0.023899f, 0.064393f, 0.046092f, 0.055398f, 0.010682f}},
        {-12, {0.110946f, -0.003064f, -0.042080f, -0.017640f, -0.106959f, -0.119253f, 0.001359f, 0.036286f}},
    };
    for (const auto& c : cases) {
        const auto output = Shimmer().run(support::whiteNoise(24000, 3), c.semitones, 0.7f);
        for (std::size_t i = 0; i < std::size(c.recorded); ++i)
            EXPECT_NEAR(output[21000 + 397 * i], c.recorded[i], 2e-5) << c.semitones << ", " << i;
    }
}

TEST(ShimmerHelper, RestsUntilItIsSentSomethingAndAgainAfterATenthOfASecondOfSilence) {
    const auto noise = support::whiteNoise(4800);
    const auto output = Shimmer(rate, 100).run({{noise, 0}, {noise, 1}, {std::vector<float>(6000), 1}}, 12);
    EXPECT_TRUE(isSilent(std::span(output).first(4800)));
    EXPECT_TRUE(std::ranges::equal(std::span(output).subspan(4800, 4800), Shimmer(rate, 100).run(noise, 12)));

    const std::span tail = std::span(output).subspan(9600);
    EXPECT_NE(tail[4799], 0);
    EXPECT_TRUE(isSilent(tail.subspan(4800)));
}

TEST(ShimmerHelper, StaysBoundedAtAnyRateAndIgnoresTheBlockSizeAndTheDelay) {
    for (const float sampleRate : {1000.0f, 1234.5f, 11025.0f, 19000.0f, 44100.0f, 192000.0f, 1300000.0f}) {
        const auto noise = support::whiteNoise(static_cast<int>(sampleRate * 0.08f) + 1000);
        const auto output = Shimmer(sampleRate).run(noise, -12);
        EXPECT_FALSE(isSilent(output)) << sampleRate;
        EXPECT_TRUE(std::ranges::all_of(output, [](float sample) { return std::abs(sample) < 4; }))
            << sampleRate;
        // However long the way back, and however the work is spread over it.
        for (const auto& [frames, delay] : {std::pair{1, 1}, {1, 139}, {32, 139}, {37, 300}, {100, 1000}})
            EXPECT_EQ(Shimmer(sampleRate, frames, delay).run(noise, -12), output)
                << sampleRate << " Hz, " << frames << " frames, " << delay;
        Shimmer irregular(sampleRate, 128, 139);
        irregular.irregular = true;
        EXPECT_EQ(irregular.run(noise, -12), output) << sampleRate << " Hz, blocks of any size";
    }
}

// Recorded, every 64th sample, from the version before the pitch shifter ran eight bins at a time. The
// shimmer feeds back into the tank, where a difference in the last bit grows into another texture, so
// what changes its sound at all shows here as a residual far above the last bit's.
TEST(ShimmerHelper, NullsAgainstItsRecordedSoundWithEitherInstructionSet) {
    constexpr std::size_t keptEvery = 64;
    constexpr float rates[] = {44100, 48000, 96000};
    constexpr float shifts[] = {12, 6, -12, -6, 0};
    std::size_t kept = 0;
    for (const float sampleRate : rates)
        kept += (phrase(sampleRate).size() + keptEvery - 1) / keptEvery * std::size(shifts);
    const std::vector<float> recorded = readRender("shimmer.f32", kept);
    ASSERT_EQ(recorded.size(), kept);

    auto expected = recorded.begin();
    for (const float sampleRate : rates)
        for (const float semitones : shifts) {
            zarvo::limitInstructionSet(zarvo::InstructionSet::sse2);
            const auto output = Shimmer(sampleRate).run(phrase(sampleRate), semitones, 0.7f);
            zarvo::limitInstructionSet(zarvo::InstructionSet::avx2);
            EXPECT_EQ(Shimmer(sampleRate).run(phrase(sampleRate), semitones, 0.7f), output)
                << sampleRate << " Hz, " << semitones;
            double residual = 0, signal = 0;
            for (std::size_t i = 0; i < output.size(); i += keptEvery, ++expected) {
                residual += std::pow(double(output[i]) - *expected, 2);
                signal += std::pow(double(*expected), 2);
            }
            EXPECT_LT(10 * std::log10(residual / signal), -120) << sampleRate << " Hz, " << semitones;
        }
}
