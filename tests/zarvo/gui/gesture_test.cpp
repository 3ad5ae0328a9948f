// What the user's hand leaves behind when the editor closes under it.

#include "support/editorrig.h"
#include "support/recordinghost.h"
#include "zarvo/client/smallclient.h"
#include "zarvo/flatwidgets/windowresizer.h"
#include "zarvo/pbrwidgets/knob.h"
#include "zarvo/pbrwidgets/slider.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zarvo {
namespace {

/// A knob whose face is left out.
struct Knob : UIKnob {
    using UIKnob::UIKnob;
    void drawKnob(ImageRef<RGBA>, ImageRef<L16>, ImageRef<RGBA>, std::span<const Box>) override {}
};

TEST(Gesture, ClosingTheEditorDuringADragHandsTheParameterBackToTheHost) {
    SmallClient client;
    support::RecordingHost host;
    client.setHostCommand(&host);
    auto& drive = client.param<FloatParameter>(0);
    support::PlainEditor editor(Size{100, 100});
    editor.add<Knob>({10, 10, 90, 90}, drive);

    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "closed and opened again" : "closed");
        {
            support::EditorRig rig(editor);
            rig.press(50, 50);
            rig.moveMouse(50, 30);
            EXPECT_EQ(host.takeCalls().substr(0, 2), "bp");
            if (reopen)
                editor.closeUI();
        } // the rig closes the editor with the button still down
        EXPECT_EQ(host.takeCalls(), "e");
        drive.setFromHost(0.125);
        EXPECT_EQ(drive.getNormalized(), 0.125);
    }
}

// A second button may go down during a drag, and may ask for the default on its way. Its reset used to be
// written inside the old drag's gesture, which the host then saw opened twice.
TEST(Gesture, ASecondButtonDuringADragOfAKnobOrASliderKeepsBeginAndEndPaired) {
    SmallClient client;
    support::RecordingHost host;
    client.setHostCommand(&host);
    auto& drive = client.param<FloatParameter>(0);
    support::PlainEditor editor(Size{200, 100});
    editor.add<Knob>({10, 10, 90, 90}, drive);
    editor.add<UISlider>({120, 10, 140, 90}, drive);
    support::EditorRig rig(editor);
    constexpr MouseState left{.leftButton = true}, both{.leftButton = true, .rightButton = true};

    for (const int x : {50, 130})
        for (const bool reset : {false, true}) {
            SCOPED_TRACE(testing::Message() << (x == 50 ? "knob" : "slider") << (reset ? ", reset" : ""));
            drive.setFromHost(0.25);
            rig.press(x, 50);
            rig.moveMouse(x, 45, left);
            rig.listener().onMouseClick(x, 45, MouseButton::right, reset, left);
            if (reset) {
                EXPECT_EQ(drive.getNormalized(), drive.getNormalizedDefault());
            }
            const double before = drive.getNormalized();
            rig.moveMouse(x, 35, both);
            rig.moveMouse(x, 25, both);
            rig.release(left, MouseButton::right);
            rig.release();
            const std::string calls = host.takeCalls();
            EXPECT_TRUE(support::gesturesArePaired(calls)) << calls;
            EXPECT_GT(drive.getNormalized(), before) << "the second drag moves the value on";
        }
}

// Where a drag held the value at the top used to outlive the drag, and the next one, starting above that
// point, could not move the value at all.
TEST(Gesture, ADragOfAKnobOrASliderForgetsWhereTheLastOneReachedTheTop) {
    SmallClient client;
    auto& drive = client.param<FloatParameter>(0);
    support::PlainEditor editor(Size{200, 100});
    editor.add<Knob>({10, 10, 90, 90}, drive).sensivity = 4;
    editor.add<UISlider>({120, 10, 140, 90}, drive).sensivity = 4;
    support::EditorRig rig(editor);
    constexpr MouseState left{.leftButton = true};

    for (const int x : {50, 130}) {
        SCOPED_TRACE(x == 50 ? "knob" : "slider");
        drive.setFromHost(0.5);
        rig.press(x, 60);
        rig.moveMouse(x, 45, left); // the top, a quarter of the way past it
        rig.moveMouse(x, 25, left);
        rig.release();
        ASSERT_EQ(drive.getNormalized(), 1);

        rig.press(x, 20);
        rig.moveMouse(x, 28, left);
        rig.release();
        EXPECT_LT(drive.getNormalized(), 1);
    }
}

TEST(Gesture, TheWindowResizerShowsTheDiagonalCursorWhenHoveredAndWhenDragged) {
    constexpr float scales[] = {1, 2};
    support::PlainEditor editor(SizeConstraints::scaleList({100, 100}, scales));
    editor.add<UIWindowResizer>({80, 80, 100, 100});
    support::EditorRig rig(editor);
    rig.moveMouse(90, 90);
    EXPECT_EQ(rig.listener().getMouseCursor(), MouseCursor::resizeDiagonal);
    rig.press(90, 90);
    rig.moveMouse(110, 110, {.leftButton = true});
    EXPECT_EQ(rig.listener().getMouseCursor(), MouseCursor::resizeDiagonal);
    rig.release();
    rig.moveMouse(20, 20);
    EXPECT_EQ(rig.listener().getMouseCursor(), MouseCursor::arrow);
}

} // namespace
} // namespace zarvo
