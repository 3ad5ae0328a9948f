// What the editor asks of the image library when it first opens.

#include "support/cputime.h"
#include "vexim/pictures.h"
#include "vexim/plugins/png.h"
#include "vexim/resize.h"

#include <benchmark/benchmark.h>

namespace vexim::test {
namespace {

// Twice 882 x 585, the size that the editor benchmarks use.
constexpr int mapWidth = 1764, mapHeight = 1170;

double secondsToLoad(zarvo::Bytes file, benchmark::State& state) {
    return support::cpuSeconds([&] {
        // The image is a temporary that dies inside the timed function, so its release counts
        // along with the decoding.
        if (!Image().loadFromMemory(file))
            state.SkipWithError("the file did not load");
    });
}

/// The time is QOIX's; the PNG of the same picture goes through stb_image.
void decodeQoixAgainstPng(benchmark::State& state, PixelType type) {
    const Image picture = variedImage(type, mapWidth, mapHeight);
    const ByteVector qoix = artwork::encodeQOIX(picture);
    MemoryFile png;
    savePNG(picture, png);

    double qoixSeconds = 0, pngSeconds = 0;
    for (auto _ : state) {
        const double seconds = secondsToLoad(qoix, state);
        // With manual timing the benchmark reports just what is set here; the PNG decoded in the
        // same iteration enters only the ratio, and both formats meet much the same conditions of
        // the machine.
        state.SetIterationTime(seconds);
        qoixSeconds += seconds;
        pngSeconds += secondsToLoad(png.bytes(), state);
    }
    // Below 1 means that QOIX is faster: 10 ms against 40 ms gives 0.25.
    state.counters["time/PNG"] = qoixSeconds / pngSeconds;
}

void decodeSky(benchmark::State& state) {
    // Encoded once, before the loop. The pixels come to 1066 * 600 * 3 = 1918800 bytes, so the
    // limit of 200000 asks for about a tenth of that.
    const ByteVector file =
        artwork::encodeVXW(variedImage(PixelType::RGB8, 1066, 600), {.maxBytes = 200'000});
    for (auto _ : state)
        benchmark::DoNotOptimize(loaded(file, LOAD_ADD_ALPHA));
}

void resizeMap(benchmark::State& state, PixelType type, ResizeOptions options) {
    const Image source = variedImage(type, mapWidth, mapHeight);
    // Made once and written again in each iteration; the const covers the image's members, not the
    // pixels its data points to.
    const Image target = blankImage(type, mapWidth / 2, mapHeight / 2);
    for (auto _ : state)
        resize({source.data, source.width, source.height, source.pitch},
               {target.data, target.width, target.height, target.pitch}, options);
}

void againstPng(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
}

using enum ResizeLayout;
using enum ResizeSamples;

BENCHMARK_CAPTURE(decodeQoixAgainstPng, RGB8, PixelType::RGB8)->Apply(againstPng);
BENCHMARK_CAPTURE(decodeQoixAgainstPng, RGBA8, PixelType::RGBA8)->Apply(againstPng);
BENCHMARK_CAPTURE(decodeQoixAgainstPng, L8, PixelType::L8)->Apply(againstPng);
BENCHMARK_CAPTURE(decodeQoixAgainstPng, L16, PixelType::L16)->Apply(againstPng);
BENCHMARK(decodeSky)->Unit(benchmark::kMillisecond);
// The commas inside the braces split the options into several macro arguments, which the variadic
// BENCHMARK_CAPTURE joins again.
BENCHMARK_CAPTURE(resizeMap, diffuse, PixelType::RGBA8, {fourChannels, uint8, ResizeFilter::mks2013_hs})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeMap, material, PixelType::RGBA8, {rgba, uint8Srgb})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(resizeMap, depth, PixelType::L16, {oneChannel, uint16, ResizeFilter::mks2021})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vexim::test
