// Whole redraws, from a widget marking itself to the pixels in the window's buffer.
// Time is what the window's thread waits for; CPU is what it and the three workers spend together.

#include "paneleditor.h"
#include "support/allocations.h"
#include "support/editorrig.h"
#include "support/plaincopy.h"

#include <benchmark/benchmark.h>

using namespace zarvo;
using bench::PanelEditor;

namespace {

void measureRedraws(benchmark::State& state, Size size, Box changed, UILayer layer) {
    PanelEditor editor(size);
    support::EditorRig rig(editor);
    const auto redraw = [&] {
        editor.setDirty(changed, layer);
        // Read after the marking and before the drawing, so that it is the area this draw has to
        // cover.
        const Box dirty = rig.dirtyRectangle();
        rig.listener().onDraw(WindowPixelFormat::BGRA8);
        return dirty;
    };
    // Both of these run before the timing starts; the second one's rectangle stands for every
    // measured redraw.
    redraw();
    const Box redrawn = redraw();

    std::size_t allocations = 0;
    support::runAgainstPlainCopy(state, rig.render().crop(redrawn), [&] {
        const support::AllocationCounter counter;
        redraw();
        allocations += counter.count();
    });
    using benchmark::Counter;
    // The total over all measured redraws, not the mean, so a single allocation in a long run
    // still shows.
    state.counters["allocations"] = double(allocations);
    // The flags multiply the pixels by the iterations, divide by the CPU time and invert the
    // result into seconds per pixel: 10 ms for 882 x 585 = 515970 pixels is about 19 ns.
    state.counters["cpu/pixel"] =
        Counter(redrawn.width() * redrawn.height(), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// Without MeasureProcessCPUTime only the CPU time of the benchmark's own thread would count, and
// the workers' share would be missing.
void inMilliseconds(benchmark::internal::Benchmark* benchmark) {
    benchmark->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

/// The yardstick, since machines differ.
void plainCopyOfTheFrame(benchmark::State& state) {
    PanelEditor editor;
    support::EditorRig rig(editor);
    OwnedImage<RGBA> copy = rig.snapshot();
    const ImageRef<const RGBA> frame = rig.render();
    for (auto _ : state) {
        frame.copyTo(copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(plainCopyOfTheFrame)->Apply(inMilliseconds);

void fullRedraw(benchmark::State& state) {
    const auto percent = int(state.range(0));
    // Multiplying before dividing keeps the precision until the end: 50 percent of 882 x 585 is
    // 441 x 292, the half pixel being cut off.
    const Size size{PanelEditor::defaultSize.width * percent / 100,
                    PanelEditor::defaultSize.height * percent / 100};
    measureRedraws(state, size, {0, 0, size.width, size.height}, UILayer::allLayers);
}
BENCHMARK(fullRedraw)->ArgName("percent")->Arg(50)->Arg(100)->Arg(200)->Apply(inMilliseconds);

void knobRedraw(benchmark::State& state, UILayer layer) {
    measureRedraws(state, PanelEditor::defaultSize, Box::rectangle(139, 139, 162, 162), layer);
}
BENCHMARK_CAPTURE(knobRedraw, lit, UILayer::allLayers)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(knobRedraw, rawOnly, UILayer::rawOnly)->Apply(inMilliseconds);

} // namespace
