/*
 * Times the relighting of a scene, whole and in a knob-sized part, and apart from that its mipmaps
 * and single passes. Each benchmark builds its own scene before its timed loop, so setup stays out
 * of the result. CPU time is also given per pixel, which lets areas of different size be compared.
 */
#include "support/litscene.h"
#include "support/plaincopy.h"

#include <benchmark/benchmark.h>

using namespace zarvo;
using support::LitScene;

namespace {

constexpr int editorWidth = 882, editorHeight = 585;
constexpr int updateMargin = 27;

void reportTimePerPixel(benchmark::State& state, Box area) {
    using benchmark::Counter;
    // The rate flag gives pixels times iterations per CPU second; the inversion turns that into
    // seconds per pixel.
    state.counters["cpu/pixel"] =
        Counter(area.width() * area.height(), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

/// Time is what the drawing thread waits for; CPU is what it and the three workers spend together.
void inMilliseconds(benchmark::internal::Benchmark* benchmark) {
    benchmark->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

void relightAfterChange(benchmark::State& state, LitScene& scene, Box changed) {
    // Relighting reaches past the change by the margin, clipped to the target. When the whole
    // target changes, the clip takes the margin away again.
    const Box lit = changed.grow(updateMargin).intersection(scene.target.bounds());
    support::runAgainstPlainCopy(state, scene.target.crop(lit), [&] {
        // Only the changed box needs new mipmaps, and they must be current before the wider box is
        // relit.
        scene.layers.regenerateMipmaps({&changed, 1});
        scene.relight(lit);
    });
    reportTimePerPixel(state, lit);
}

/// The yardstick, since machines differ.
void plainCopy(benchmark::State& state) {
    const LitScene scene(editorWidth, editorHeight);
    OwnedImage<RGBA> copy(editorWidth, editorHeight);
    for (auto _ : state) {
        scene.layers.diffuse.level(0).copyTo(copy);
        benchmark::DoNotOptimize(copy.pixels);
    }
    reportTimePerPixel(state, copy.bounds());
}
BENCHMARK(plainCopy)->Apply(inMilliseconds);

void fullRelight(benchmark::State& state) {
    const auto percent = int(state.range(0));
    // Multiplying before dividing keeps the precision: 262 percent gives 2310 x 1532, rounded
    // down.
    LitScene scene(editorWidth * percent / 100, editorHeight * percent / 100);
    relightAfterChange(state, scene, scene.target.bounds());
}
BENCHMARK(fullRelight)->ArgName("percent")->Arg(100)->Arg(200)->Arg(262)->Apply(inMilliseconds);

void knobRelight(benchmark::State& state) {
    LitScene scene(editorWidth, editorHeight);
    relightAfterChange(state, scene, Box::rectangle(139, 139, 162, 162));
}
BENCHMARK(knobRelight)->Apply(inMilliseconds);

void mipmaps(benchmark::State& state) {
    LitScene scene(editorWidth, editorHeight);
    for (auto _ : state)
        scene.layers.regenerateMipmaps(std::array{scene.target.bounds()});
    reportTimePerPixel(state, scene.target.bounds());
}
BENCHMARK(mipmaps)->Apply(inMilliseconds);

void singlePass(benchmark::State& state) {
    LitScene scene(editorWidth, editorHeight);
    scene.relight(scene.target.bounds()); // leaves normals for the passes that read them
    const auto& measured = scene.compositor.passes()[state.range(0)];
    // Must follow the full relight above, which needs every pass still enabled.
    for (const auto& pass : scene.compositor.passes())
        pass->enabled = pass == measured;
    for (auto _ : state)
        scene.relight(scene.target.bounds());
    state.SetLabel(std::string(measured->name()));
    reportTimePerPixel(state, scene.target.bounds());
}
// Both ends count, so indexes 0 to 7 run, unchecked: the compositor must have at least eight
// passes.
BENCHMARK(singlePass)->DenseRange(0, 7)->Apply(inMilliseconds);

} // namespace
