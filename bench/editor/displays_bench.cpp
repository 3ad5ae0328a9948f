// What the displays that the measurements feed cost a frame, against a raw redraw of the same area with
// nothing on it. Time is what the window's thread waits for; CPU is what it and the three workers spend.

#include "../redraw/paneleditor.h"
#include "support/editorrig.h"
#include "tarsin/editor/posteq.h"
#include "tarsin/editor/spectrumview.h"
#include "tarsin/editor/starfield.h"
#include "tarsin/engine/client.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace zarvo;
using bench::PanelEditor;

namespace {

constexpr Box wholeEditor{0, 0, PanelEditor::defaultSize.width, PanelEditor::defaultSize.height};
constexpr Box screenBox = Box::rectangle(306, 108, 270, 153); ///< where the spectrum and the EQ's curve lie
constexpr Box meterBox = Box::rectangle(664, 459, 13, 45);    ///< the gate's meter, which repaints often

void inMilliseconds(benchmark::internal::Benchmark* benchmark) {
    benchmark->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

/// Has `area` of the raw layer redrawn on every iteration, after `step`.
template <class Step>
void measureRawRedraws(benchmark::State& state, support::EditorRig& rig, PanelEditor& editor, Box area,
                       Step step) {
    const auto redraw = [&] {
        step();
        editor.setDirty(area, UILayer::rawOnly);
        rig.listener().recomputeDirtyAreas();
        rig.listener().onDraw(WindowPixelFormat::BGRA8);
    };
    redraw();
    for (auto _ : state)
        redraw();
    state.counters["pixels"] = area.width() * area.height();
}

void bareRawRedraw(benchmark::State& state, Box area) {
    PanelEditor editor;
    support::EditorRig rig(editor);
    measureRawRedraws(state, rig, editor, area, [] {});
}
BENCHMARK_CAPTURE(bareRawRedraw, wholeEditor, wholeEditor)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(bareRawRedraw, screen, screenBox)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(bareRawRedraw, meter, meterBox)->Apply(inMilliseconds);

/// The field at its fullest, styled as the product's, over the whole editor.
void fullStarfield(benchmark::State& state, Box area) {
    PanelEditor editor;
    auto& stars = editor.add<tarsin::UIStarfield>(wholeEditor);
    stars.setZOrder(9);
    stars.seed(1);
    stars.starRadius = 3;
    stars.starColor = {200, 209, 243, 170};
    for (int i = 0; i < tarsin::UIStarfield::maxStars; ++i)
        stars.addStar(float(i * 7919 % 882), float(i * 104729 % 585), 0, 3, 1);
    support::EditorRig rig(editor);
    measureRawRedraws(state, rig, editor, area, [] {});
    state.counters["stars"] = double(stars.stars().size());
}
BENCHMARK_CAPTURE(fullStarfield, wholeEditor, wholeEditor)->Apply(inMilliseconds);
BENCHMARK_CAPTURE(fullStarfield, meter, meterBox)->Apply(inMilliseconds);

/// One step of the simulation of a full field, which a frame runs at most six of and mostly one or none.
void starfieldStep(benchmark::State& state) {
    PanelEditor editor;
    auto& stars = editor.add<tarsin::UIStarfield>(wholeEditor);
    stars.extinction = 1;
    stars.speed = stars.xspeed = stars.yspeed = 0;
    for (int i = 0; i < tarsin::UIStarfield::maxStars; ++i)
        stars.addStar(float(i % 882), float(i % 585), 0, 0, 1);
    for (auto _ : state)
        stars.animationStep();
}
BENCHMARK(starfieldStep)->Unit(benchmark::kMicrosecond);

/// The spectrum under the EQ's curve, both styled as the product's, as every animation frame redraws them.
void screenWidgets(benchmark::State& state) {
    tarsin::TarsinClient client;
    PanelEditor editor;
    auto& spectrum = editor.add<tarsin::UIFFTView>(screenBox);
    spectrum.colorSpectrumRMS_top = {189, 187, 238, 140};
    spectrum.colorSpectrumRMS_mid = {76, 73, 110, 140};
    spectrum.colorSpectrumRMS_bot = {10, 7, 24, 0};
    spectrum.maxDB = 100;
    spectrum.globalComp = 1;
    spectrum.drawPeaks = true;
    spectrum.colorSpectrumPeaks = {0, 0, 0, 255};
    auto& eq = editor.add<tarsin::UIPostEQ>(screenBox, client.param<FloatParameter>(tarsin::paramLoHz),
                                            client.param<FloatParameter>(tarsin::paramLoGain),
                                            client.param<FloatParameter>(tarsin::paramHiHz),
                                            client.param<FloatParameter>(tarsin::paramHiGain));
    eq.margin = 18;
    eq.point = eq.pointHovered = {189, 187, 238, 255};
    eq.pointCenter = {76, 73, 110, 255};
    eq.loGradient0 = eq.hiGradient0 = {0, 0, 0, 48};
    eq.loGradient1 = {58, 58, 133, 55};
    eq.hiGradient1 = {96, 198, 241, 20};
    eq.lineLow = eq.lineHigh = {35, 31, 64, 255};
    eq.lineAll = {119, 116, 156, 255};
    std::array<float, tarsin::UIFFTView::points> levels;
    for (int i = 0; i < tarsin::UIFFTView::points; ++i)
        levels[i] = float(-30 - 20 * std::log2(1 + i / 40.0));
    spectrum.setSpectrum(levels);

    support::EditorRig rig(editor);
    rig.tick(0.1);
    measureRawRedraws(state, rig, editor, screenBox, [] {});
}
BENCHMARK(screenWidgets)->Apply(inMilliseconds);

} // namespace
