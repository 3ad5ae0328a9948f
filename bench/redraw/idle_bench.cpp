// What an open editor costs while nothing in it changes.

#include "paneleditor.h"
#include "support/xserver.h"

#include <benchmark/benchmark.h>

using namespace zarvo;

namespace {

void idleEditor(benchmark::State& state) {
    const support::XServer server;
    const support::ParentWindow parent({0, 0, 900, 600});
    bench::PanelEditor editor;
    editor.openUI(parent.handle(), nullptr, nullptr, GraphicsBackend::x11);
    // The clock starts only once this pixel has changed from black, so the cost of opening the
    // editor stays out of the figure.
    if (!support::waitUntil([&] { return parent.pixel(800, 500) != RGBA{0, 0, 0, 255}; }))
        return state.SkipWithError("The editor did not appear");

    const std::clock_t atStart = std::clock();
    for (auto _ : state)
        sleepFor(std::chrono::seconds(1));
    const double cpuSeconds = double(std::clock() - atStart) / CLOCKS_PER_SEC;
    // kAvgIterations divides by the iterations, each of which sleeps for one second: 0.06 CPU
    // seconds over 3 iterations give 100 * 0.06 / 3 = 2 percent.
    state.counters["percent of a core"] = {100 * cpuSeconds, benchmark::Counter::kAvgIterations};
}
BENCHMARK(idleEditor)->Iterations(3)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
