// The FFT, and what the shimmer and the spectrum capture cost per block of 128 frames at 48 kHz.
// Such a block lasts 2667 us. The shimmer's pitch shifter does its work in hops of 208 frames, so
// shimmerHop, in blocks of that size, costs exactly one hop.

#include "support/tones.h"
#include "tarsin/engine/shimmer.h"
#include "tarsin/engine/spectrumgrab.h"
#include "zarvo/core/fpcontrol.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float rate = 48000;
constexpr int blockSize = 128;
// At 128 frames a block this makes 48000 samples, one second of noise; with hops of 208 it makes
// 78000.
constexpr int numBlocks = 375;
// At 48 kHz a hop lasts 4333 us, the time to hold shimmerHop against.
constexpr int hopFrames = 208;

void realFFTBothWays(benchmark::State& state) {
    const auto size = static_cast<int>(state.range(0));
    const std::vector<float> signal = support::whiteNoise(size);
    std::vector<zarvo::Complex> bins(size / 2 + 1);
    std::vector<float> restored(size);
    zarvo::RFFT rfft;
    rfft.initialize(size);
    for (auto _ : state) {
        rfft.forwardTransform(signal, bins);
        rfft.reverseTransform(bins, restored);
    }
}

void runShimmer(benchmark::State& state, int frames, float semitones, float gain, float level) {
    const zarvo::FPControl flushDenormals;
    std::vector<double> noise;
    for (const float sample : support::whiteNoise(numBlocks * frames))
        noise.push_back(sample * level);
    std::vector<double> send(frames);
    tarsin::ShimmerHelper shimmer;
    shimmer.initialize(rate, frames, frames);
    for (int block = 0; auto _ : state) {
        // The offset reads as (block++ % numBlocks) * frames, so the noise plays in a ring: block
        // 374 of 128 frames takes samples 47872 to 47999, and the next one starts at 0 again.
        const auto input = std::span(noise).subspan(block++ % numBlocks * frames, frames);
        shimmer.addReturn(send);
        shimmer.nextBuffer(input, input, semitones, gain);
    }
}

void shimmerBlock(benchmark::State& state, float semitones, float gain, float level) {
    runShimmer(state, blockSize, semitones, gain, level);
}

void shimmerHop(benchmark::State& state, float semitones) {
    runShimmer(state, hopFrames, semitones, 0.7f, 1);
}

void spectrumBlock(benchmark::State& state) {
    constexpr int blocksPerMeasurement = 31;
    const std::vector<float> noise = support::whiteNoise(blockSize);
    std::vector<float> levels(288);
    tarsin::SpectrumGrab grab;
    grab.initialize(rate);
    // The flag is true on blocks 31, 62 and so on, every 3968 frames or 83 ms, so the reported
    // time per block spreads one flagged call over 31.
    for (int block = 0; auto _ : state)
        grab.nextBuffer(noise, ++block % blocksPerMeasurement == 0, 0, levels, 80, 18000);
}

} // namespace

BENCHMARK(realFFTBothWays)->Arg(2048)->Arg(16384)->Arg(32768)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shimmerBlock, octaveUp, 12, 0.7f, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shimmerBlock, octaveDown, -12, 0.7f, 1)->Unit(benchmark::kMicrosecond);
// A full-scale sample becomes 1e-20 here: not silence, and still far above the smallest normal
// float, about 1.2e-38.
BENCHMARK_CAPTURE(shimmerBlock, dyingTail, 12, 0.7f, 1e-20f)->Unit(benchmark::kMicrosecond);
// The shimmer still receives the same noise, which shows what it costs when its gain is zero.
BENCHMARK_CAPTURE(shimmerBlock, off, 12, 0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(shimmerHop, octaveUp, 12)->Unit(benchmark::kMicrosecond);
BENCHMARK(spectrumBlock)->Unit(benchmark::kMicrosecond);
