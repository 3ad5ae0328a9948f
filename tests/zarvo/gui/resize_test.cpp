/*
 * Checks how a resize request travels from the editor to the host and the window, and which size
 * the UI takes in a given window. The rig plays host and window with preset answers and records
 * what it is asked. The editors allow two sizes, 40 x 30 and 80 x 60.
 */
#include "support/editorrig.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

constexpr float scales[] = {1, 2};
constexpr Size small{40, 30}, large{80, 60};

TEST(Resize, EachFormatDealsWithItsHostInItsOwnWay) {
    using enum PluginFormat;
    const struct {
        PluginFormat format;
        bool hostAccepts, windowAccepts;
        // The reply to the request and the real outcome can differ: a vst3 host that accepts while
        // the window refuses yields true, yet the size stays small.
        bool answer, resized;
        int notifications;
    } cases[] = {
        {vst3, true, true, true, true, 0},     {vst3, true, false, true, false, 0},
        {vst3, false, true, true, true, 0},    {vst3, false, false, false, false, 0},
        {vst2, true, true, true, true, 0},     {aax, true, false, false, false, 0},
        {flStudio, true, true, true, true, 1}, {flStudio, false, true, false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        support::PlainEditor editor(SizeConstraints::scaleList(small, scales));
        support::EditorRig rig(editor);
        rig.pluginFormat = c.format;
        rig.hostAcceptsResize = c.hostAccepts;
        rig.windowAcceptsResize = c.windowAccepts;

        // Asking for the current size succeeds without troubling the host, as the single recorded
        // request below confirms.
        EXPECT_TRUE(editor.context().requestUIResize(small.width, small.height));
        EXPECT_EQ(editor.context().requestUIResize(large.width, large.height), c.answer);
        EXPECT_EQ(rig.resizeRequests, std::vector{large});
        EXPECT_EQ(rig.resizeNotifications, c.notifications);

        Size desired;
        editor.getDesiredGUISize(desired.width, desired.height);
        EXPECT_EQ(desired, c.resized ? large : small);
        EXPECT_EQ(editor.windowSize(), desired);
    }
}

TEST(Resize, TheUITakesTheLargestSizeThatFitsAndKeepsItWhenClosed) {
    struct Editor : support::PlainEditor {
        using PlainEditor::PlainEditor;
        void reflow() override { layouts.push_back({width(), height()}); }
        std::vector<Size> layouts;
    } editor(SizeConstraints::scaleList(small, scales));
    {
        support::EditorRig rig(editor);
        // A width of 79 is one pixel short of the large size, so the small one is used; it also
        // stays when nothing fits, as in 10 x 10.
        for (const Size window : {Size{79, 100}, Size{90, 70}, Size{10, 10}, Size{100, 61}}) {
            rig.resize(window.width, window.height);
            EXPECT_EQ(rig.pixelsChangedByFullRedraw(), 0);
        }
    }
    EXPECT_EQ(editor.layouts, (std::vector{small, large, small, large}));
    // With the rig gone there is no window to resize, so only the size that is already kept, the
    // last window's 100 x 61, is accepted. Reopening starts from that size and not from the UI's
    // 80 x 60.
    EXPECT_TRUE(editor.nativeWindowResize(100, 61));
    EXPECT_FALSE(editor.nativeWindowResize(40, 30));
    EXPECT_FALSE(editor.context().requestUIResize(40, 30));
    EXPECT_EQ(support::EditorRig(editor).render().bounds(), (Box{0, 0, 100, 61}));
}

} // namespace
} // namespace zarvo
