// The cost of one traced section, on one thread and on several at once: recording takes no lock, so
// threads should not slow each other down.

#include "zarvo/core/profiler.h"
#include "zarvo/core/thread.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int sectionsPerTask = 1000;

void sections(benchmark::State& state) {
    const int threads = int(state.range(0));
    zarvo::ThreadPool pool(threads);
    for (auto _ : state) {
        state.PauseTiming();
        auto profiler = std::make_unique<zarvo::TraceProfiler>();
        state.ResumeTiming();
        pool.parallelFor(threads, [&](int, int) {
            for (int i = 0; i < sectionsPerTask; ++i)
                profiler->begin("block").end();
        });
        state.PauseTiming();
        profiler.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * threads * sectionsPerTask);
}

BENCHMARK(sections)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
