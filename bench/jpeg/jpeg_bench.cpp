// JPEG decoding beside stb_image, on the same file. `x_stb` is our time over theirs: at most 1.5.

#include "support/cputime.h"
#include "vexim/image.h"
#include "vexim/jpeg/cjpeg.h"

#include <benchmark/benchmark.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace {

using support::cpuSeconds;

// The two decoders take turns, so that the machine's load falls on both alike.
void decodeJPEG(benchmark::State& state, const char* options) {
    const vexim::jpeg::File file = vexim::jpeg::cjpeg(1764, 1170, options);
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        ours += cpuSeconds([&] {
            if (!vexim::Image().loadFromMemory(file))
                state.SkipWithError("the file was refused");
        });
        state.PauseTiming();
        theirs += cpuSeconds([&] {
            int width, height, channels;
            stbi_image_free(
                stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &channels, 0));
        });
        state.ResumeTiming();
    }
    state.counters["x_stb"] = ours / theirs;
}

#define JPEG_BENCHMARK(name, options)                                                                        \
    BENCHMARK_CAPTURE(decodeJPEG, name, options)->Unit(benchmark::kMillisecond)

JPEG_BENCHMARK(grey, "-quality 90 -grayscale");
JPEG_BENCHMARK(H1V1, "-quality 90 -sample 1x1");
JPEG_BENCHMARK(H2V1, "-quality 90 -sample 2x1");
JPEG_BENCHMARK(H1V2, "-quality 90 -sample 1x2");
JPEG_BENCHMARK(H2V2, "-quality 90 -sample 2x2");
JPEG_BENCHMARK(H2V2_quality50, "-quality 50 -sample 2x2");
JPEG_BENCHMARK(H2V2_progressive, "-quality 90 -sample 2x2 -progressive");

} // namespace
