// What the console costs: a change of selection, from the key to the pixels in the window's buffer, at the
// editor's default size; and a closed console, against the same editor without one.

#include "kestal/os/consolerig.h"

#include <benchmark/benchmark.h>

using namespace kestal::test;
using zarvo::Key;

namespace {

/// The console open on its main menu.
struct OpenConsole {
    OpenConsole() {
        rig.click(12, 12);
        rig.animateFor(2.2);
        rig.render();
    }

    ShelfClient client{20};
    ConsoleEditor editor{client};
    support::EditorRig rig{editor};
};

// Down and up in turn, so that every step moves the selection between the same two items.
void selectionChange(benchmark::State& state) {
    OpenConsole open;
    bool down = true;
    for (auto _ : state) {
        open.rig.type(down ? Key::arrowDown : Key::arrowUp);
        open.rig.render();
        down = !down;
    }
}
BENCHMARK(selectionChange)->Unit(benchmark::kMillisecond);

// The peer: the whole console drawn anew, as after a resize, at about the same size.
void wholeConsoleRedraw(benchmark::State& state) {
    OpenConsole open;
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        open.rig.resize(larger ? 900 : defaultSize.width, larger ? 597 : defaultSize.height);
        open.rig.render();
    }
    if (open.editor.console->width() != defaultSize.width && open.editor.console->width() != 900)
        state.SkipWithError("The console did not follow the window");
}
BENCHMARK(wholeConsoleRedraw)->Unit(benchmark::kMillisecond);

/// Frames of an editor in which one small widget changes, with or without a closed console.
void idleFrames(benchmark::State& state, bool withConsole) {
    ShelfClient client(20);
    ConsoleEditor editor(client, withConsole);
    support::EditorRig rig(editor);
    if (withConsole) { // opened once and closed, so that it has a past
        rig.click(12, 12);
        rig.animateFor(2.5);
        rig.type(Key::escape);
        rig.animateFor(1.5);
    }
    rig.render();
    for (auto _ : state) {
        rig.tick();
        editor.setDirty({400, 300, 440, 320}, zarvo::UILayer::allLayers);
        rig.render();
    }
}
BENCHMARK_CAPTURE(idleFrames, closedConsole, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idleFrames, noConsole, false)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The text grid alone: the same change of selection, rendered into an image of the default size.
void gridAlone(benchmark::State& state) {
    textmode::TM_Console screen;
    screen.size(32, 20);
    textmode::TM_Options options;
    options.blendMode = 1;
    options.dirtyRectTracking = true;
    options.blinkTime = 1000;
    options.crtEmulation = true;
    options.vignetting = true;
    screen.options(options);
    screen.palette(8);
    std::vector<textmode::TM_RGBA> pixels(std::size_t(defaultSize.width) * defaultSize.height);
    screen.outbuf(pixels.data(), defaultSize.width, defaultSize.height, defaultSize.width * 4);
    screen.render();
    bool down = true;
    for (auto _ : state) {
        screen.locate(7, 8);
        screen.fg(down ? 3 : 11);
        screen.print(down ? "  Presets" : "→ Presets");
        screen.locate(7, 10);
        screen.fg(down ? 11 : 3);
        screen.print(down ? "→ Reset UI Size" : "  Reset UI Size");
        screen.locate(2, 18);
        screen.print(down ? "Up Down 100% Size     " : "Up Down Browse presets");
        screen.render();
        down = !down;
    }
}
BENCHMARK(gridAlone)->Unit(benchmark::kMillisecond);

} // namespace
