/*
 * Feeds mouse and key input to an editor through a rig and checks which elements hear of it, and
 * in what order. The elements write the calls they get into one shared list, with mouse positions
 * counted from their own top left corner. Most tests compare that whole list and empty it, so an
 * extra, missing or misplaced callback fails.
 */
#include "support/editorrig.h"
#include "zarvo/gui/testwidgets.h"

#include <gtest/gtest.h>

namespace zarvo::test {
namespace {

/// Two elements that overlap from (30, 10) to (50, 50).
class Input : public testing::Test {
protected:
    Events take() { return std::exchange(events, {}); }

    /// The names of the elements that a click there is offered to.
    std::string offeredClick(int x, int y) {
        // Each letter is one offer, in order: "ab" means that a was asked and declined, and b was
        // asked next. Only the first character of an event is kept, so names must be single
        // letters.
        rig.click(x, y);
        std::string names;
        for (const std::string& event : take())
            if (event.find("click") != std::string::npos)
                names += event[0];
        return names;
    }

    // Declared first because the elements may write into it until the rig, declared last, has
    // closed the editor.
    Events events;
    support::PlainEditor editor{Size{100, 60}};
    Reporter<Events>& a = editor.add<Reporter<Events>>({10, 10, 50, 50}, events, "a");
    Reporter<Events>& b = editor.add<Reporter<Events>>({30, 10, 70, 50}, events, "b");
    support::EditorRig rig{editor};
};

TEST_F(Input, ADragFollowsTheMouseOverOtherElementsAndHandsTheHoverOnAtItsEnd) {
    rig.press(15, 20);
    EXPECT_EQ(take(), (Events{"a enter", "a click 5,10", "a begin", "a focus"}));

    // The drag belongs to a, so it also hears of the move and the wheel over b, and leaving the
    // window reports nothing.
    rig.moveMouse(60, 25);
    rig.wheel(60, 25, 1);
    rig.leaveWindow();
    rig.release();
    EXPECT_EQ(take(), (Events{"a drag 50,15 by 45,5", "a wheel 0,1", "a stop", "a exit", "b enter"}));

    rig.drag(60, 25, 30, 0);
    EXPECT_EQ(take(), (Events{"b click 30,15", "b begin", "a blur", "b focus", "b drag 60,15 by 30,0",
                              "b stop", "b exit"}));
}

TEST_F(Input, ASecondButtonEndsOneDragBeforeItBeginsAnother) {
    rig.press(15, 20);
    take();
    // The click is offered to b first, and only then does the drag of a end.
    rig.listener().onMouseClick(60, 20, MouseButton::right, false, {});
    EXPECT_EQ(take(),
              (Events{"b right click 30,10", "a stop", "a exit", "b enter", "b begin", "a blur", "b focus"}));

    rig.listener().onMouseCaptureCancelled();
    // The drag ended with the lost capture, so the release adds no second stop.
    rig.release();
    EXPECT_EQ(take(), Events{"b stop"});
}

TEST_F(Input, ClosingTheEditorEndsADragAndAHover) {
    rig.press(15, 20);
    take();
    editor.closeUI();
    editor.closeUI();
    EXPECT_EQ(take(), (Events{"a stop", "a exit"}));
}

TEST_F(Input, ClicksGoToTheTopmostVisibleElementThatWantsThem) {
    EXPECT_EQ(offeredClick(40, 20), "b");
    // Right and bottom edges are exclusive: 69 is inside b, 70 is not.
    EXPECT_EQ(offeredClick(69, 49), "b");
    EXPECT_EQ(offeredClick(70, 49), "");
    EXPECT_EQ(offeredClick(9, 20), "");

    a.setZOrder(1);
    EXPECT_EQ(offeredClick(40, 20), "a");
    a.answer = Click::notHandled;
    EXPECT_EQ(offeredClick(40, 20), "ab");
    a.setVisible(false);
    EXPECT_EQ(offeredClick(40, 20), "b");
}

TEST_F(Input, AChildUnderItsParentIsOnlyReachedWhereTheParentIsNot) {
    auto& c = b.addChild(mallocNew<Reporter<Events>>(editor.context(), events, "c"));
    c.setPosition({60, 10, 90, 50});
    EXPECT_EQ(offeredClick(65, 20), "c");

    // Now c lies under b, which keeps clicks at 65 from it even when declining them; 80 is past
    // b's edge at 70.
    c.setZOrder(-1);
    b.answer = Click::notHandled;
    EXPECT_EQ(offeredClick(65, 20), "b");
    EXPECT_EQ(offeredClick(80, 20), "c");

    b.setVisible(false);
    EXPECT_EQ(offeredClick(80, 20), "");
    c.setVisible(false);
    b.setVisible(true);
    EXPECT_EQ(offeredClick(80, 20), "");
    EXPECT_EQ(editor.context().getElementById("c"), &c);
    EXPECT_EQ(editor.context().getElementById("__ROOT__"), &editor);
    EXPECT_EQ(editor.context().getElementById(""), nullptr);
}

TEST_F(Input, KeysGoToTheFocusFirstUntilAClickOnNothingTakesItAway) {
    a.answer = Click::handled;
    b.answer = Click::handledAndFocus;
    rig.click(60, 20);
    rig.click(15, 20);
    take();
    rig.type(Key::space);
    EXPECT_EQ(take(), (Events{"b down 0", "b up 0"}));

    EXPECT_FALSE(rig.click(90, 55));
    rig.type(Key::space);
    EXPECT_EQ(take(), (Events{"a exit", "b blur", "a down 0", "a up 0"}));
}

TEST_F(Input, TheBorderOfALargerWindowIsTakenOffTheCoordinates) {
    // The 100 by 60 editor sits in the middle, with borders of (140 - 100) / 2 = 20 and (80 - 60)
    // / 2 = 10, so (35, 30) is (15, 20) in the editor and (5, 10) in a.
    rig.resize(140, 80);
    rig.drag(35, 30, 1, 1);
    EXPECT_EQ(take(),
              (Events{"a enter", "a click 5,10", "a begin", "a focus", "a drag 6,11 by 1,1", "a stop"}));
}

TEST_F(Input, TheCursorIsThatOfTheDraggedOrElseTheHoveredElement) {
    a.setCursorWhenMouseOver(MouseCursor::openHand);
    a.setCursorWhenDragged(MouseCursor::hidden);
    rig.press(15, 20);
    EXPECT_EQ(rig.listener().getMouseCursor(), MouseCursor::hidden);
    rig.release();
    EXPECT_EQ(rig.listener().getMouseCursor(), MouseCursor::openHand);
    rig.leaveWindow();
    EXPECT_EQ(rig.listener().getMouseCursor(), MouseCursor::arrow);
}

} // namespace
} // namespace zarvo::test
