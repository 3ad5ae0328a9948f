// What the editor of the built library costs a host, at its default size, on a private X server: the time
// to a full frame, a frame of a knob drag, its share of a core, its memory, and what it adds to the audio.
// The host is the developer's, and the mouse is the server's.

#include "host/module.h"
#include "host/plugin.h"
#include "support/waiting.h"
#include "support/xserver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

// Last, for their macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using host::Plugin, host::Sound;
using Clock = std::chrono::steady_clock;
namespace vst3 = zarvo::vst3;

constexpr int width = 882, height = 585;
constexpr zarvo::Box editorArea{0, 0, width, height};
/// Where the large knob's pointer moves as it turns, in window pixels.
constexpr int knobX = 440, knobY = 385;
constexpr zarvo::Box knobArea = zarvo::Box::rectangle(knobX - 65, knobY - 65, 130, 130);
constexpr int reopenings = 10, dragSteps = 60;
constexpr double loadSeconds = 3, audioTurnSeconds = 1;
/// Long enough for the star field to fill; then the time after which a host has stopped the audio.
constexpr double starsGrowSeconds = 5, stoppedAudioSeconds = 30;
constexpr int audioTurns = 10;
constexpr int blockFrames = 128;
constexpr zarvo::RGBA black{0, 0, 0, 255};

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

double processSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

double residentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

double median(std::vector<double> values) {
    std::ranges::nth_element(values, values.begin() + std::ptrdiff_t(values.size() / 2));
    return values[values.size() / 2];
}

/// The editor in a window of its own; it is on the screen whole when this returns.
class OpenEditor {
public:
    explicit OpenEditor(Plugin& plugin) : parent_(editorArea), start_(Clock::now()) {
        view_.reset(plugin.controller().createView("editor"));
        if (!view_ || view_->attached(parent_.handle(), vst3::kNativePlatformType) != vst3::kResultOk)
            throw std::runtime_error("the editor does not open");
        // The frame reaches the screen in one piece, so its two far corners tell when it is whole.
        if (!support::waitUntil([&] {
                return parent_.pixel(2, 2) != black && parent_.pixel(width - 3, height - 3) != black;
            }))
            throw std::runtime_error("the editor shows nothing");
        openingMilliseconds = millisecondsSince(start_);
    }
    ~OpenEditor() { view_->removed(); }

    const support::ParentWindow& window() const { return parent_; }

    double openingMilliseconds = 0;

private:
    support::ParentWindow parent_;
    Clock::time_point start_;
    vst3::Ref<vst3::IPlugView> view_;
};

/// Plays noise through one or two instances at the pace of a sound card, taking turns within each block,
/// and adds up the thread time that each spends.
class Audio {
public:
    explicit Audio(std::vector<Plugin*> plugins)
        : plugins_(std::move(plugins)), spent_(plugins_.size()),
          thread_([this](std::stop_token stop) { play(stop); }) {}
    ~Audio() {
        thread_.request_stop();
        thread_.join();
    }

    double spentSeconds(std::size_t index) const { return spent_[index].load(); }

private:
    void play(std::stop_token stop) {
        Sound noise = Sound::noise(48000, 2, blockFrames * 375), output = noise;
        const Clock::time_point start = Clock::now();
        for (long long block = 0; !stop.stop_requested(); ++block) {
            const int at = int(block % 375) * blockFrames;
            // The order flips with each block, as the one that comes first after the sleep pays for a cold
            // cache.
            for (std::size_t turn = 0; turn < plugins_.size(); ++turn) {
                const std::size_t i = (turn + std::size_t(block)) % plugins_.size();
                std::vector<float*> in = noise.pointersAt(at), out = output.pointersAt(at);
                const double before = threadSeconds();
                plugins_[i]->process(in, out, blockFrames);
                spent_[i] = spent_[i].load() + threadSeconds() - before;
            }
            std::this_thread::sleep_until(
                start + std::chrono::duration<double>(double(block + 1) * blockFrames / 48000));
        }
    }

    std::vector<Plugin*> plugins_;
    std::vector<std::atomic<double>> spent_;
    std::jthread thread_;
};

/// The share of a core that the whole program takes over a few seconds.
double coreShare() {
    const double before = processSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(loadSeconds));
    return (processSeconds() - before) / loadSeconds;
}

/// The knob's pixels as the server holds them.
std::vector<char> knobPicture(Display* display, Window window) {
    XImage* image = XGetImage(display, window, knobArea.x1, knobArea.y1, knobArea.width(), knobArea.height(),
                              AllPlanes, ZPixmap);
    std::vector<char> bytes(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return bytes;
}

/// The time from each small step of a drag of the large knob to the knob's new picture on the screen. It
/// includes the wait for the editor's next frame.
std::vector<double> dragFrameMilliseconds(const OpenEditor& editor) {
    Display* display = editor.window().display();
    const auto window = Window(reinterpret_cast<std::uintptr_t>(editor.window().handle()));
    const auto knob = [&] { return knobPicture(display, window); };
    XTestFakeMotionEvent(display, -1, knobX, knobY, 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    std::vector<double> latencies;
    for (int step = 1; step <= dragSteps; ++step) {
        const std::vector<char> before = knob();
        const int y = knobY - (step <= dragSteps / 2 ? step : dragSteps - step) * 2;
        const Clock::time_point start = Clock::now();
        XTestFakeMotionEvent(display, -1, knobX, y, 0);
        XFlush(display);
        if (support::waitUntil([&] { return knob() != before; }, std::chrono::seconds(2)))
            latencies.push_back(millisecondsSince(start));
    }
    XTestFakeButtonEvent(display, 1, False, 0);
    XTestFakeMotionEvent(display, -1, width + 50, height + 50, 0);
    XSync(display, False);
    return latencies;
}

void run() {
    const support::XServer server(width + 100, height + 100);
    const host::Module module(TARSIN_LIBRARY);
    Plugin tarsin(module.factory()), closed(module.factory());
    tarsin.start({.maxFrames = blockFrames});
    closed.start({.maxFrames = blockFrames});

    std::printf("Default size %d x %d, Xvfb, the developer's host\n\n", width, height);
    const double memoryBefore = residentMiB();
    auto editor = std::make_unique<OpenEditor>(tarsin);
    std::printf("First opening to first full frame: %.1f ms (to reach: 300 ms)\n",
                editor->openingMilliseconds);
    std::printf("Memory added by the open editor: %.1f MiB resident (to reach: 80 MiB)\n",
                residentMiB() - memoryBefore);

    std::vector<double> reopening;
    for (int i = 0; i < reopenings; ++i) {
        editor.reset();
        editor = std::make_unique<OpenEditor>(tarsin);
        reopening.push_back(editor->openingMilliseconds);
    }
    std::printf("Reopening to a full frame: median %.1f ms, slowest %.1f ms of %d (to reach: 100 ms)\n",
                median(reopening), *std::ranges::max_element(reopening), reopenings);

    std::vector<double> drag = dragFrameMilliseconds(*editor);
    std::ranges::sort(drag);
    if (drag.empty())
        throw std::runtime_error("the knob does not turn");
    std::printf(
        "Knob drag, a step to its picture on the screen: fastest %.1f ms, median %.1f ms, of %zu steps "
        "(the wait for the next frame included; knob_drag_bench times the frame)\n",
        drag.front(), median(drag), drag.size());

    // The knob's glow, its value and the hint bar settle within a few seconds of the drag; the idle editor is
    // what follows.
    const double settling = coreShare();
    std::printf(
        "Open editor, no audio: %.1f %% of a core as the drag settles, then %.1f %% (to reach: 3 %%)\n",
        100 * settling, 100 * coreShare());
    {
        const Audio audio({&tarsin});
        const double withEditor = coreShare();
        editor.reset();
        const double withoutEditor = coreShare();
        std::printf(
            "Open editor, audio running: %.1f %% of a core, less %.1f %% for the audio alone, so %.1f %% "
            "(to reach: 15 %%)\n",
            100 * withEditor, 100 * withoutEditor, 100 * (withEditor - withoutEditor));
        editor = std::make_unique<OpenEditor>(tarsin);
    }

    // One instance shows its editor and one never has; they take turns on the same audio thread. Turns with
    // the editor closed again tell how far the two instances differ of themselves.
    std::vector<double> open, closedAgain;
    for (int turn = 0; turn < audioTurns; ++turn) {
        if (turn % 2)
            editor.reset();
        else if (!editor)
            editor = std::make_unique<OpenEditor>(tarsin);
        const Audio audio({&tarsin, &closed});
        std::this_thread::sleep_for(std::chrono::duration<double>(audioTurnSeconds));
        (editor ? open : closedAgain).push_back(audio.spentSeconds(0) / audio.spentSeconds(1));
    }
    std::printf(
        "Audio thread, against an instance that never opened an editor: %+.1f %% with the editor open, "
        "%+.1f %% with it closed again (to reach: 5 %%)\n",
        100 * (median(open) - 1), 100 * (median(closedAgain) - 1));

    // A host that suspends a track stops calling the instance at all: the editor must come to rest again.
    if (!editor)
        editor = std::make_unique<OpenEditor>(tarsin);
    {
        const Audio audio({&tarsin});
        std::this_thread::sleep_for(std::chrono::duration<double>(starsGrowSeconds));
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(stoppedAudioSeconds));
    std::printf("Open editor, %.0f s after the audio stopped: %.1f %% of a core (to reach: 3 %%)\n",
                stoppedAudioSeconds, 100 * coreShare());
}

} // namespace

int main() {
    try {
        run();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
