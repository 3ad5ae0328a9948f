/*
 * Drives a hosted instance's editor view through the plug-in interface and reads the outcome from
 * the probe behind it. Views come from viewOf and are attached to the address of a plain int,
 * which serves as the window. ProbeClient::latest shows whether an instance still lives, which is
 * how the tests of ownership see the last reference go.
 */
#include "probe.h"

#include <memory>
#include <thread>

namespace zarvo::vst3 {
namespace {

int firstWindow, secondWindow;

// The Ref takes over the reference that createView returns, so resetting it can be the release
// that ends the view.
Ref<IPlugView> viewOf(const Hosted& plugin) {
    return Ref<IPlugView>(plugin.controller().createView("editor"));
}

TEST(View, RefusesOtherNamesOtherSystemsAndAWindowThatWillNotOpen) {
    const Hosted plugin;
    EXPECT_EQ(plugin.controller().createView("Editor"), nullptr);
    EXPECT_EQ(plugin.controller().createView(nullptr), nullptr);

    const auto view = viewOf(plugin);
    EXPECT_EQ(view->attached(&firstWindow, "NSView"), kResultFalse);
    EXPECT_EQ(plugin.probe.editor(), nullptr);

    // canResize creates the editor, which the refused attach above had not done, and the next line
    // needs one to exist.
    EXPECT_EQ(view->canResize(), kResultTrue);
    plugin.probe.editor()->canOpen = false;
    EXPECT_EQ(view->attached(&firstWindow, kNativePlatformType), kResultFalse);
}

TEST(View, AnswersEachHostWithTheSizeItExpects) {
    struct Case {
        const char* host;
        int width, constrainedWidth;
    };
    for (const Case& each : {Case{"Some host", 400, 600}, {"Cubase", 800, 600}, {"REAPER", 400, 400}}) {
        const Hosted plugin(each.host);
        const auto view = viewOf(plugin);
        // The size starts with no width, so the answer has to come from getSize. The wanted box is
        // 650 wide and begins at 10, so a width of 600 puts its right edge at 610.
        ViewRect size{5, 5, 5, 5}, wanted{10, 20, 660, 520};
        view->getSize(&size);
        view->checkSizeConstraint(&wanted);
        EXPECT_EQ(size.width(), each.width) << each.host;
        EXPECT_EQ(wanted.right, 10 + each.constrainedWidth) << each.host;
    }
}

TEST(View, ResizesThroughTheFrameOnlyWhileItHasOne) {
    Hosted plugin;
    auto view = viewOf(plugin);
    EXPECT_FALSE(plugin.probe.requestResize(500, 400));
    view->setFrame(&plugin.application());
    view->attached(&firstWindow, kNativePlatformType);
    EXPECT_TRUE(plugin.probe.requestResize(500, 400));
    EXPECT_EQ(plugin.probe.editor()->width, 500);
    view->removed();
    EXPECT_FALSE(plugin.probe.requestResize(600, 500));

    // The view is released while it still has its frame, and a later request must fail rather than
    // go through it.
    view->setFrame(&plugin.application());
    view.reset();
    EXPECT_FALSE(plugin.probe.requestResize(600, 500));
}

TEST(View, TheWindowBelongsToTheViewAttachedLast) {
    const Hosted plugin;
    auto first = viewOf(plugin), second = viewOf(plugin);
    first->attached(&firstWindow, kNativePlatformType);
    const ProbeEditor& editor = *plugin.probe.editor();
    second->attached(&secondWindow, kNativePlatformType);
    // The window has passed to the second view, so neither the removal nor the release of the
    // first may close it.
    first->removed();
    first.reset();
    EXPECT_EQ(editor.parent, &secondWindow);
    second.reset();
    EXPECT_EQ(editor.parent, nullptr) << "releasing an attached view closes its window";
}

TEST(View, KeepsItsInstanceAlive) {
    // The temporary Hosted is gone at the end of this statement, which leaves the view as the
    // instance's only holder.
    auto view = viewOf(Hosted());
    ASSERT_NE(ProbeClient::latest, nullptr);
    EXPECT_EQ(view->attached(&firstWindow, kNativePlatformType), kResultOk);
    view.reset();
    EXPECT_EQ(ProbeClient::latest, nullptr);
}

TEST(View, AnEditorsCallHoldsTheInstanceAfterTheHostLetsGo) {
    auto plugin = std::make_unique<Hosted>();
    Hold hold = plugin->probe.hold();
    plugin.reset();
    EXPECT_NE(ProbeClient::latest, nullptr);
    hold.reset();
    EXPECT_EQ(ProbeClient::latest, nullptr);
}

TEST(View, ClosesWhileTheEditorsThreadIsInAResize) {
    const Hosted plugin;
    const auto view = viewOf(plugin);
    view->attached(&firstWindow, kNativePlatformType);
    plugin.probe.editor()->whileClosing = [&] {
        ViewRect size{0, 0, 800, 600};
        // Joining inside the close would hang the test if onSize waited for anything that removed
        // holds.
        std::thread([&] { view->onSize(&size); }).join();
    };
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(plugin.probe.editor()->width, 400);
}

} // namespace
} // namespace zarvo::vst3
