// A frame of a drag of the large knob, in the product's editor at its default size: the pointer moves a
// pixel, the time advances a frame, and what changed is drawn. Time is what the window's thread waits for;
// CPU is what it and the drawing workers spend. A frame that draws the whole editor anew is the peer.

#include "support/editorrig.h"
#include "tarsin/editor/tarsingui.h"
#include "tarsin/engine/client.h"

#include <benchmark/benchmark.h>

namespace {

struct Editor {
    Editor() {
        rig.animateFor(0.5);
        rig.render();
    }

    tarsin::TarsinClient client;
    tarsin::TarsinGUI editor{client};
    support::EditorRig rig{editor};
};

void knobDragFrame(benchmark::State& state) {
    Editor e;
    const zarvo::Box knob = e.editor.getElementById("knobDecay")->position();
    const int x = (knob.x1 + knob.x2) / 2, y = (knob.y1 + knob.y2) / 2;
    e.rig.press(x, y);
    e.rig.moveMouse(x, y - 1, {.leftButton = true});
    e.rig.tick();
    const zarvo::Box changed = e.rig.dirtyRectangle();
    if (changed.empty())
        return state.SkipWithError("The knob does not turn");
    state.counters["pixels"] = changed.width() * changed.height();
    // Up and down by a pixel a frame, so that the knob never reaches an end and stops changing.
    constexpr int swing = 40;
    int step = 0;
    for (auto _ : state) {
        const int phase = step++ % (2 * swing);
        e.rig.moveMouse(x, y - (phase < swing ? phase : 2 * swing - phase), {.leftButton = true});
        e.rig.tick();
        benchmark::DoNotOptimize(e.rig.render()(0, 0));
    }
    e.rig.release();
}
BENCHMARK(knobDragFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void wholeEditorFrame(benchmark::State& state) {
    Editor e;
    for (auto _ : state) {
        e.editor.setDirtyWhole();
        e.rig.tick();
        benchmark::DoNotOptimize(e.rig.render()(0, 0));
    }
}
BENCHMARK(wholeEditorFrame)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
