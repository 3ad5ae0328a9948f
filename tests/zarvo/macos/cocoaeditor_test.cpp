// The product's editor, opened as a format client opens it, in the stand-in Cocoa view: what it draws, and
// how it answers a drag, the wheel and keys sent as AppKit events.

#include "kestal/os/console.h"
#include "kestal/os/logic.h"
#include "kestal/os/scenes.h"
#include "standin/sysctl.h"
#include "standinapi.h"
#include "support/pictures.h"
#include "tarsin/editor/productrig.h"
#include "tarsin/editor/tarsingui.h"
#include "tarsin/engine/client.h"
#include "tarsin/engine/parameters.h"
#include "tarsin/entry/product.h"
#include "zarvo/macos/messaging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zarvo;
using macos::id;
using tarsin::TarsinGUI;

constexpr int width = TarsinGUI::defaultSize.width, height = TarsinGUI::defaultSize.height;
// AppKit reports the held buttons as a bit mask with the left one in the lowest bit.
constexpr unsigned long leftButton = 1;

// Refuses every resize, so the editor keeps its default size and the pixel positions in the tests
// stay valid.
class NoResizeClient final : public IClient {
    bool requestResize(int, int) override { return false; }
    bool notifyResized() override { return false; }
    DAW getDAW() override { return DAW::unknown; }
    PluginFormat getPluginFormat() override { return PluginFormat::aax; }
};

struct CocoaEditor : testing::Test {
    CocoaEditor() {
        standin::setSetting("kern.osrelease", "19.6.0");
        const std::int32_t cores = 4;
        standin::setSetting("machdep.cpu.core_count", &cores, sizeof cores);
        // Clock and screen are set up before the editor opens, so that it never sees another time
        // or size.
        COCOA(standinSetClock)(clock);
        COREGRAPHICS(standinResizeScreen)(width, height);
        client.setHostCommand(&host);
        // Whatever is printed while the editor opens ends up in scriptLog, which a test expects to
        // be empty.
        testing::internal::CaptureStdout();
        editor = dynamic_cast<GUIGraphics*>(client.createGraphicsLazily());
        view = static_cast<id>(editor->openUI(hostView, nullptr, &iclient, GraphicsBackend::cocoa));
        scriptLog = testing::internal::GetCapturedStdout();
        // Throws away what opening has logged, so that a test reads only its own entries.
        COCOA(standinTakeLog)();
    }
    ~CocoaEditor() override {
        // The order matters: the editor's view goes first, then the objects that await release,
        // and last the host view that contained them.
        editor->closeUI();
        COCOA(standinDrainAutoreleasePool)();
        COCOA(standinRelease)(hostView);
    }

    /// What the host does in a frame: the run loop's timer, then AppKit's display of what it marked.
    void frames(double seconds) {
        // Each step advances the clock by 1/64 of a second although 60 steps count as one, so
        // frames(2.5) makes 150 steps and 2.34 seconds. Timers fire before the display cycle, so
        // what they mark is drawn in the same step.
        for (int n = int(seconds * 60); n > 0; --n) {
            clock += 1.0 / 64; // exact in binary, so the window's clock sees whole steps
            COCOA(standinSetClock)(clock);
            COCOA(standinFireTimers)();
            COCOA(standinRunDisplayCycle)(hostView);
        }
    }

    /// An event at an editor pixel, in the view's points.
    void mouse(const char* selector, int x, int y, long clicks = 1) {
        // AppKit measures y upwards from the bottom, while the editor counts rows from the top, so
        // y is turned over.
        macos::send<void>(view, selector,
                          static_cast<id>(COCOA(standinMouseEvent)(x + 2, height - y - 3, 0, clicks, 0)));
    }
    void key(unsigned short keyCode, const char* characters) {
        macos::send<void>(view, "keyDown:", static_cast<id>(COCOA(standinKeyEvent)(keyCode, characters, 0)));
        macos::send<void>(view, "keyUp:", static_cast<id>(COCOA(standinKeyEvent)(keyCode, characters, 0)));
    }
    void wheel(int x, int y, double deltaY) {
        macos::send<void>(view, "scrollWheel:",
                          static_cast<id>(COCOA(standinScrollEvent)(x + 2, height - y - 3, 0, deltaY)));
    }

    // Returns a copy, so a picture taken earlier stays as it was while the screen changes.
    std::vector<std::uint32_t> screen() const {
        const std::uint32_t* pixels = COREGRAPHICS(standinScreen)();
        return {pixels, pixels + std::size_t(width) * height};
    }

    const kestal::UIKestalConsole& console() const {
        const auto& children = dynamic_cast<TarsinGUI&>(*editor).children();
        // The console is found by its type, so its place among the children doesn't matter, but
        // the GUI must contain one.
        const auto found = std::ranges::find_if(children, [](const auto& child) {
            return dynamic_cast<const kestal::UIKestalConsole*>(child.get()) != nullptr;
        });
        return dynamic_cast<const kestal::UIKestalConsole&>(**found);
    }

    double clock = 8.1e8;
    // Declared before the product, which is given a pointer to it, so that it is destroyed later.
    // The client below is a reference into the product and has to follow it.
    tarsin::test::GestureHost host;
    zarvo::Owned<zarvo::Client> product = tarsin::createClient();
    tarsin::TarsinClient& client = dynamic_cast<tarsin::TarsinClient&>(*product);
    NoResizeClient iclient;
    void* hostView = COCOA(standinMakeHostView)(width, height);
    GUIGraphics* editor = nullptr;
    id view = nullptr;
    std::string scriptLog;
};

/// The editor's first frame as the windowless rig renders it, from a program of its own.
std::vector<std::uint32_t> windowlessFrame() {
    // The process number keeps test programs that run side by side from sharing a file.
    const std::string path = testing::TempDir() + "windowless_" + std::to_string(getpid()) + ".rgba";
    const std::string command = std::string(WINDOWLESS_RENDER) + " '" + path + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream file(path, std::ios::binary);
    // The file begins with width and height as 32-bit numbers, followed by four bytes for each
    // pixel.
    std::uint32_t size[2]{};
    file.read(reinterpret_cast<char*>(size), sizeof size);
    std::vector<std::uint32_t> pixels(std::size_t(size[0]) * size[1]);
    file.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size() * 4));
    // Removed before the checks, so that a bad file doesn't stay behind either. A short read
    // leaves the stream in a failed state, which the next condition catches, and an empty result
    // tells the caller of the failure.
    std::remove(path.c_str());
    if (size[0] != std::uint32_t(width) || size[1] != std::uint32_t(height) || !file)
        return {};
    return pixels;
}

TEST_F(CocoaEditor, DrawsTheSamePictureAsWithoutAWindow) {
    EXPECT_EQ(scriptLog, "");
    COCOA(standinRunDisplayCycle)(hostView);
    COCOA(standinDisplayRect)(view, 0, 0, width, height); // the host's first display of the whole view
    const std::vector<std::uint32_t> shown = screen(), expected = windowlessFrame();
    ASSERT_EQ(expected.size(), shown.size()) << "the windowless render failed";

    int different = 0;
    // Only the lower 24 bits count; the top byte may differ between the two ways of drawing.
    for (std::size_t i = 0; i < shown.size(); ++i)
        different += (shown[i] & 0xFFFFFF) != (expected[i] & 0xFFFFFF);
    EXPECT_EQ(different, 0);
    // Two equally black pictures would pass the comparison above, so more than a quarter of the
    // pixels must also be brighter than a dark grey.
    const auto lit = std::ranges::count_if(shown, [](std::uint32_t p) { return (p & 0xFFFFFF) > 0x101010; });
    EXPECT_GT(lit, shown.size() / 4) << "a picture, not a black view";

    // Saves the picture only when the environment variable names a folder.
    if (const char* folder = std::getenv("TARSIN_SCREENSHOTS"))
        support::savePng({width, height, width * 4, reinterpret_cast<const RGBA*>(shown.data())},
                         std::string(folder) + "/cocoa-editor.png");
}

TEST_F(CocoaEditor, ADragTurnsTheDecayKnobInOneGesture) {
    // Lets the first frames be drawn, so that the picture kept for comparison already shows the
    // editor.
    frames(0.1);
    const std::vector<std::uint32_t> before = screen();
    const double decay = client.param(tarsin::paramDecay).getNormalized();
    // Empties the host's record, so that the calls read later come from the drag alone.
    host.take();

    // The held buttons are state apart from the events, so they are set before the press and
    // cleared before the release.
    COCOA(standinSetPressedButtons)(leftButton);
    mouse("mouseDown:", 441, 384);
    // Moves up in four steps of 10 pixels, to y = 344, where the button is then released; upwards
    // raises the value.
    for (int step = 1; step <= 4; ++step)
        mouse("mouseDragged:", 441, 384 - 10 * step);
    COCOA(standinSetPressedButtons)(0);
    mouse("mouseUp:", 441, 344);
    frames(0.2);

    EXPECT_GT(client.param(tarsin::paramDecay).getNormalized(), decay + 0.01);
    const std::string calls = host.take();
    const std::string index = std::to_string(int(tarsin::paramDecay));
    // The record must open with the gesture's start and a first change of this parameter and close
    // with its end; the number of changes in between is left open.
    EXPECT_TRUE(calls.starts_with("b" + index + " p" + index)) << calls;
    EXPECT_TRUE(calls.ends_with("e" + index)) << calls;
    EXPECT_TRUE(host.gesturesArePaired());
    EXPECT_NE(screen(), before) << "the turned knob is drawn";
}

TEST_F(CocoaEditor, KeysAndTheWheelWorkTheConsoleAndOtherKeysGoToTheHost) {
    key(0, "a");
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "passedOn:0")
        << "a closed console leaves keys to the host";

    mouse("mouseDown:", 12, 12);
    mouse("mouseUp:", 12, 12);
    // Gives the console time to open before its state is read and keys are sent.
    frames(2.5);
    ASSERT_TRUE(console().isOpen());
    ASSERT_EQ(console().logic().scene(), kestal::Scene::sceneMainMenu);

    key(36, "\r"); // into the preset list
    EXPECT_EQ(console().logic().scene(), kestal::Scene::scenePresets);
    // Each notch scrolls the list by one row.
    for (int notch = 0; notch < 3; ++notch)
        wheel(441, 292, -1);
    EXPECT_EQ(console().logic().presetScroll(), 3);
    // Key code 125 is the down arrow and 36 is return. Two steps down from the first entry choose
    // index 2, whatever the wheel has scrolled.
    key(125, "");
    key(125, "");
    key(36, "\r");
    EXPECT_EQ(client.presetBank().currentPresetIndex(), 2);
    // Covers everything since the log was last taken, so neither the keys nor the wheel were
    // passed on.
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "") << "the open console keeps its keys";
}

} // namespace
