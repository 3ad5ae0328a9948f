#pragma once

// The yardstick of the editor's benchmarks. Machines differ, and a busy one slows everything alike, so a
// redraw is also given as a multiple of the time it takes to copy the same pixels, measured in the same run.

#include "zarvo/graphics/ownedimage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace support {

/// The wall time of one plain copy of `image`: the fastest of a few batches, since only interruptions slow
/// it.
inline double plainCopySeconds(zarvo::ImageRef<const zarvo::RGBA> image) {
    using Clock = std::chrono::steady_clock;
    constexpr int batches = 7, copiesPerBatch = 20;
    zarvo::OwnedImage<zarvo::RGBA> copy(image.width, image.height);
    double fastest = 1e9;
    for (int batch = 0; batch < batches; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < copiesPerBatch; ++i) {
            image.copyTo(copy);
            benchmark::ClobberMemory();
        }
        fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return fastest / copiesPerBatch;
}

/// Runs `iteration` as the benchmark's loop and reports its wall time in plain copies of `frame`.
template <class Iteration>
void runAgainstPlainCopy(benchmark::State& state, zarvo::ImageRef<const zarvo::RGBA> frame,
                         Iteration iteration) {
    using Clock = std::chrono::steady_clock;
    const double copySeconds = plainCopySeconds(frame);
    const auto start = Clock::now();
    for (auto _ : state)
        iteration();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["copy ms"] = 1000 * copySeconds;
    state.counters["in copies"] = seconds / double(state.iterations()) / copySeconds;
}

} // namespace support
