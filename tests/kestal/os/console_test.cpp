/*
 * Drives a whole console editor as a user would, with clicks, keys, wheel turns and stepped time,
 * then checks the text grid, the scene logic, the client and the recorded host calls. Most tests
 * share one fixture and begin by opening the console through its corner button, then either cut
 * the boot short or let time run past it. Input reaches the logic at once, but text on the grid
 * may need a tick, a render or an animation step before it can be read. The last two tests build
 * their own editor, because they need another layout or a shorter list.
 */
#include "kestal/os/consolerig.h"
#include "support/recordinghost.h"

#include <gtest/gtest.h>

namespace kestal::test {
namespace {

using textmode::test::rowText;
using zarvo::Key;

// Relies on members being built in the order they are declared: the host, the client, the
// hand-over of the host to the client, the editor around that client, and the rig around the
// editor. The hand-over is written as the initialiser of a bool so that it runs between two
// members. Destruction goes backwards, so the rig is gone before the editor it drives, and the
// host outlives the client that was given its address.
class Console : public testing::Test {
protected:
    // Takes the row before the column, the reverse of cell(x, y) and clickCell(column, row).
    std::string row(int y, int x = 0, int count = -1) const { return rowText(screen(), y, x, count); }
    const textmode::TM_Console& screen() const { return console.screen(); }
    Scene scene() const { return console.logic().scene(); }

    /// The middle of a grid cell, in window pixels.
    int cellX(int column) const {
        // A cell is 8 units wide before scaling, and the extra 4 units reach its middle. At an
        // offset of 57 and a scale of 3, column 9 gives 57 + 216 + 12 = 285.
        return screen().offsetX() + column * 8 * screen().scale() + 4 * screen().scale();
    }
    int cellY(int row) const {
        return screen().offsetY() + row * 8 * screen().scale() + 4 * screen().scale();
    }
    bool clickCell(int column, int row) { return rig.click(cellX(column), cellY(row)); }

    // Call this only while the console is closed, since the same click closes an open one.
    void open() {
        rig.click(hintX, hintY);
        rig.render();
    }
    void openToMenu() {
        open();
        // The boot ends between 1.7 and 2.1 seconds after opening, so 2.2 seconds is enough to
        // reach the menu.
        rig.animateFor(2.2);
        rig.render();
    }
    void openToPresets() {
        openToMenu();
        // Enter acts on the selected item, so this reaches the presets only while "Presets" is
        // selected, as it is when the menu first appears.
        rig.type(Key::enter);
        rig.render();
    }
    /// Where the scenes' arrow points, as the text of the row after it.
    std::string selectedMenuItem() const {
        // The items stand on rows 8, 10 and 12. The arrow and a blank take columns 7 and 8, and
        // the label is read as 14 cells from column 9, which is why the expected strings end in
        // spaces. With no arrow on these rows the result is empty and matches no item.
        for (int y = 8; y < 14; y += 2)
            if (row(y, 7, 2) == "→ ")
                return row(y, 9, 14);
        return "";
    }

    static constexpr int hintX = 12, hintY = 12;
    support::RecordingHost host;
    ShelfClient client{20};
    // The host comes before the editor, as a format client gives it.
    const bool hostGiven = (client.setHostCommand(&host), true);
    ConsoleEditor editor{client};
    UIKestalConsole& console = *editor.console;
    support::EditorRig rig{editor};
};

TEST_F(Console, BootsWhenFirstOpenedAndThenShowsTheMenu) {
    EXPECT_FALSE(console.isOpen());
    EXPECT_FALSE(console.visibilityStatus());
    open();
    EXPECT_TRUE(console.isFocused());
    EXPECT_TRUE(console.visibilityStatus());
    EXPECT_EQ(console.position(), (zarvo::Box{0, 0, 882, 585}));
    EXPECT_EQ(scene(), Scene::sceneBoot);
    rig.animateFor(0.5);
    EXPECT_EQ(row(14, 9, 14), "KESTAL OS v0.2");
    EXPECT_NE(screen().cell(0, 0).codePoint, 0x259B) << "no frame yet";

    // The steps add up: 0.5 + 1.2 = 1.7 seconds is still boot but already framed, and 0.4 more
    // makes 2.1, past the end.
    rig.animateFor(1.2);
    EXPECT_EQ(screen().cell(0, 0).codePoint, 0x259B) << "the frame comes half a second before the end";
    EXPECT_EQ(scene(), Scene::sceneBoot);
    rig.animateFor(0.4);
    EXPECT_EQ(scene(), Scene::sceneMainMenu);
    // The scene has already changed, but the menu's text is read only after one more tick.
    rig.tick();
    EXPECT_EQ(row(2, 2, 15), "SHELF OF PRESET") << "the name is cut at 15 bytes";
    EXPECT_EQ(row(3, 2, 6), "v1.4.2");
    EXPECT_EQ(selectedMenuItem(), "Presets       ");
    EXPECT_EQ(row(18, 2, 25), "↑Up ↓Down ⏎Browse presets");
}

TEST_F(Console, OnlyEscapeOrAClickCutsTheBootShort) {
    open();
    rig.type(Key::arrowDown);
    rig.type(Key::enter);
    EXPECT_EQ(scene(), Scene::sceneBoot);
    rig.type(Key::escape);
    EXPECT_EQ(scene(), Scene::sceneMainMenu);
    // A selection of 0 shows that the arrow key pressed during the boot was dropped, not kept for
    // the menu.
    EXPECT_EQ(console.logic().menuSelection(), 0);
}

TEST_F(Console, TheMenuFollowsTheKeysAndTheMouse) {
    openToMenu();
    rig.type(Key::arrowDown);
    EXPECT_EQ(selectedMenuItem(), "Reset UI Size ");
    // From item 1 the first press goes to item 0 and the second wraps round to item 2, the last.
    rig.type(Key::arrowUp);
    rig.type(Key::arrowUp);
    EXPECT_EQ(selectedMenuItem(), "Exit          ");

    // Hovering highlights; the mouse cell shows inverted.
    rig.moveMouse(cellX(9), cellY(10));
    EXPECT_EQ(selectedMenuItem(), "Reset UI Size ");
    EXPECT_EQ(screen().cell(9, 10).color, textmode::TM_yellow << 4 | textmode::TM_black);
    EXPECT_EQ(scene(), Scene::sceneMainMenu);
}

TEST_F(Console, ResetUISizeAsksTheHostForTheDefaultSize) {
    rig.resize(1323, 877);
    openToMenu();
    // Requests made before the click are thrown away, so the comparison below demands exactly one
    // request, caused by the click.
    rig.resizeRequests.clear();
    clickCell(9, 10);
    EXPECT_EQ(rig.resizeRequests, (std::vector<zarvo::Size>{defaultSize}));
    EXPECT_EQ(scene(), Scene::sceneMainMenu) << "the menu stays";
    EXPECT_TRUE(console.isOpen());
}

TEST_F(Console, ThePresetListScrollsWithTheSelection) {
    // Makes preset 0 current without going through the console, which gives the first row its
    // "CUR" mark.
    client.presetBank().loadPresetFromHost(0);
    openToPresets();
    EXPECT_EQ(scene(), Scene::scenePresets);
    EXPECT_EQ(row(2, 2, 19), "PRESETS (20 found) ");
    EXPECT_EQ(row(4, 2, 10), "→ Preset 1");
    EXPECT_EQ(row(4, 24, 4), " CUR");
    EXPECT_EQ(row(16, 4, 3), "...");
    EXPECT_EQ(row(18, 2, 27), "↑Up ↓Down ⏎Load preset 1/20");

    rig.type(Key::arrowUp); // past the top to "Back to Menu", the last row
    // The 20 presets and "Back to Menu" make 21 entries, numbered 0 to 20. Six fit on rows 4 to
    // 14, so the scroll ends at 21 - 6 = 15. Entry e stands on row 4 + 2 * (e - scroll), which
    // puts entry 20 on row 14.
    EXPECT_EQ(console.logic().presetSelection(), 20);
    EXPECT_EQ(console.logic().presetScroll(), 15);
    EXPECT_EQ(row(14, 2, 14), "→ Back to Menu");
    EXPECT_EQ(row(4, 4, 9), "Preset 16");
    EXPECT_EQ(row(16, 4, 3), "   ") << "no more rows below";

    rig.type(Key::arrowDown);
    EXPECT_EQ(console.logic().presetSelection(), 0);
    EXPECT_EQ(console.logic().presetScroll(), 0);

    // A negative turn moves down the list, one entry per unit.
    rig.wheel(cellX(10), cellY(8), -3);
    EXPECT_EQ(console.logic().presetScroll(), 3);
    EXPECT_EQ(row(4, 4, 8), "Preset 4");
    clickCell(30, 16); // the scroll bar's down arrow
    EXPECT_EQ(console.logic().presetScroll(), 4);
    clickCell(30, 15); // the bottom of the track jumps to the end
    EXPECT_EQ(console.logic().presetScroll(), 15);
    // A turn of 40 from scroll 15 would go far past the top, so this checks that the scroll stops
    // at 0.
    rig.wheel(cellX(10), cellY(8), 40);
    EXPECT_EQ(console.logic().presetScroll(), 0);
}

TEST_F(Console, LoadingAPresetSetsTheClientAndDimsTheConsoleForHalfASecond) {
    client.presetBank().loadPresetFromHost(0);
    openToPresets();
    for (int i = 0; i < 10; ++i)
        rig.type(Key::arrowDown);
    // Moving by key scrolls just far enough: entry 10 at scroll 5 is on row 14, the lowest one.
    EXPECT_EQ(console.logic().presetScroll(), 5);
    rig.type(Key::enter);
    EXPECT_EQ(client.presetBank().currentPresetIndex(), 10);
    EXPECT_FLOAT_EQ(client.value(), ShelfClient::valueOf(10));
    EXPECT_EQ(host.takeCalls(), "v") << "the host is not told to read the values again";
    EXPECT_EQ(console.logic().presetScroll(), 6) << "a row stays visible below the selection";
    EXPECT_EQ(screen().paletteEntry(0).a, 200);
    // With the scroll now 6, entry 10 has moved up to row 4 + 2 * (10 - 6) = 12.
    EXPECT_EQ(row(12, 24, 4), " CUR");
    rig.render();
    EXPECT_EQ(rig.pixelsChangedByFullRedraw(), 0);

    // Waits a little longer than the half second of dimming, after which the alpha of palette
    // entry 0 is back from 200 to 245.
    rig.animateFor(0.6);
    EXPECT_EQ(screen().paletteEntry(0).a, 245);

    // A click loads at once.
    clickCell(5, 4);
    EXPECT_EQ(host.takeCalls(), "v");
    // At scroll 6 the top row, 4, holds entry 6. Loading it moves the scroll to 5, so a row stays
    // visible above the selection too.
    EXPECT_EQ(client.presetBank().currentPresetIndex(), 6);
    EXPECT_FLOAT_EQ(client.value(), ShelfClient::valueOf(6));
    EXPECT_EQ(console.logic().presetScroll(), 5);
}

TEST_F(Console, BackToMenuAndEscapeLeaveTheList) {
    openToPresets();
    rig.type(Key::escape);
    EXPECT_EQ(scene(), Scene::sceneMainMenu);
    rig.type(Key::enter);
    EXPECT_EQ(scene(), Scene::scenePresets);
    // From entry 0 the keys go to 20, then 19, then back to 20, so the last row is reached from
    // above as well as by wrapping.
    rig.type(Key::arrowUp);
    rig.type(Key::arrowUp);
    rig.type(Key::arrowDown); // on "Back to Menu"
    EXPECT_EQ(row(18, 12, 13), "⏎Back to menu");
    rig.type(Key::enter);
    EXPECT_EQ(scene(), Scene::sceneMainMenu);
}

TEST_F(Console, ExitClosesAndReopeningShowsTheMenu) {
    openToMenu();
    clickCell(9, 12); // "Exit"
    EXPECT_FALSE(console.isFocused());
    EXPECT_FALSE(console.isOpen());
    EXPECT_FALSE(console.visibilityStatus());
    rig.animateFor(1.5);

    open();
    EXPECT_TRUE(console.isOpen());
    EXPECT_EQ(scene(), Scene::sceneMainMenu);
    rig.tick();
    // The selection outlives closing, and the boot is not played a second time.
    EXPECT_EQ(selectedMenuItem(), "Exit          ");

    rig.type(Key::escape); // from the menu, Escape leaves too
    EXPECT_FALSE(console.isOpen());
    open();
    rig.tick();
    EXPECT_EQ(scene(), Scene::sceneMainMenu);
    EXPECT_EQ(row(8, 9, 7), "Presets");
}

TEST_F(Console, AClickOnTheMarginOrOnTheButtonCloses) {
    openToMenu();
    EXPECT_TRUE(rig.click(20, 300)); // left of the grid, which starts at 57
    EXPECT_FALSE(console.isOpen());
    open();
    EXPECT_TRUE(console.isOpen());
    rig.click(hintX, hintY);
    EXPECT_FALSE(console.isOpen());
}

TEST_F(Console, ClosedItLeavesTheKeysToTheHost) {
    openToPresets();
    rig.type(Key::escape);
    rig.type(Key::escape);
    ASSERT_FALSE(console.isOpen());
    const int preset = client.presetBank().currentPresetIndex();
    const int selection = console.logic().menuSelection();
    // The rig returns whether a key was taken; false means it is left for the host. The keys
    // include those that would move the selection or load a preset if the console still listened.
    for (const Key key : {Key::arrowDown, Key::enter, Key::escape, Key::arrowUp})
        EXPECT_FALSE(rig.type(key));
    EXPECT_EQ(client.presetBank().currentPresetIndex(), preset);
    EXPECT_EQ(console.logic().menuSelection(), selection);
    EXPECT_TRUE(rig.resizeRequests.empty());
}

TEST_F(Console, TheBlinkingArrowShowsAfterASecondWithoutInput) {
    openToMenu();
    rig.type(Key::arrowDown);
    // 0.9 seconds falls short of the one-second wait and 0.2 more passes it. The arrow key
    // restarts the wait, so the arrow is steady again on its new row.
    rig.animateFor(0.9);
    EXPECT_EQ(screen().cell(7, 10).style, 0);
    rig.animateFor(0.2);
    EXPECT_EQ(screen().cell(7, 10).style, textmode::TM_blink);
    rig.type(Key::arrowUp);
    EXPECT_EQ(screen().cell(7, 8).style, 0);
}

TEST_F(Console, OnlyAMoveIntoAnotherCellCountsAsInput) {
    openToMenu();
    // At a scale of 3 a cell is 24 pixels wide, so 8 pixels to either side of its middle stay
    // inside it. This first move does enter a new cell, so the wait for the blink starts here.
    rig.moveMouse(cellX(3) - 8, cellY(5));
    rig.animateFor(1.2);
    ASSERT_EQ(screen().cell(7, 8).style, textmode::TM_blink);
    rig.moveMouse(cellX(3) + 8, cellY(5)); // the same cell
    rig.tick();
    EXPECT_EQ(screen().cell(7, 8).style, textmode::TM_blink);
    rig.moveMouse(cellX(4), cellY(5));
    EXPECT_EQ(screen().cell(7, 8).style, 0);
}

TEST_F(Console, ANeverOpenedConsoleDoesNoWorkWhenAnimated) {
    const bool blinkOn = screen().blinkOn();
    rig.animateFor(0.7); // long enough to turn a blink
    EXPECT_EQ(screen().blinkOn(), blinkOn);
    EXPECT_EQ(console.logic().sceneTime(), 0);

    // Closed after use, it still runs for a second, and then rests.
    open();
    // The first Escape ends the boot and the second leaves the menu, which closes the console.
    rig.type(Key::escape);
    rig.type(Key::escape);
    ASSERT_FALSE(console.isOpen());
    rig.animateFor(1.1);
    // Read once the second of after-running is over; a blink still running would turn within the
    // next 0.7 seconds.
    const bool resting = screen().blinkOn();
    rig.animateFor(0.7);
    EXPECT_EQ(screen().blinkOn(), resting);
}

TEST_F(Console, PartialRedrawsMatchAFullRedrawThroughAVisit) {
    // The corner button is left out: its own edges come out a shade different when it is redrawn in part.
    const zarvo::Box button = editor.hint->position();
    // Copies the picture built up by partial redraws, then marks both the editor and the console
    // dirty and takes a second copy to compare. The first copy must come before the marking, or
    // both would show a full redraw. Since each check ends fully redrawn, the next one tests only
    // what changed in between.
    const auto check = [&](const char* where) {
        rig.render();
        const zarvo::OwnedImage<zarvo::RGBA> partial = rig.snapshot();
        editor.setDirtyWhole(zarvo::UILayer::allLayers);
        editor.console->setDirtyWhole();
        const zarvo::OwnedImage<zarvo::RGBA> full = rig.snapshot();
        int differing = 0;
        for (int y = 0; y < full.height; ++y)
            for (int x = 0; x < full.width; ++x)
                differing += !button.contains(x, y) && !(partial(x, y) == full(x, y));
        EXPECT_EQ(differing, 0) << where;
    };
    open();
    check("boot");
    rig.animateFor(0.4);
    check("boot, layers shown");
    rig.animateFor(2);
    check("menu");
    rig.moveMouse(cellX(10), cellY(12));
    check("hover");
    rig.type(Key::arrowUp);
    rig.type(Key::enter);
    check("presets");
    rig.wheel(cellX(10), cellY(8), -2);
    check("scrolled");
    rig.type(Key::enter);
    check("loaded");
    rig.animateFor(1.2);
    check("blinking");
    rig.click(20, 300);
    check("closed");
}

TEST_F(Console, TheMouseOutsideTheGridShowsNoCell) {
    openToMenu();
    rig.moveMouse(cellX(3), cellY(5));
    // Taken while the mouse is on the cell, so it is the inverted colour that must be gone once
    // the mouse is left of the grid.
    const std::uint8_t inverted = screen().cell(3, 5).color;
    rig.moveMouse(20, 300);
    rig.tick();
    EXPECT_NE(screen().cell(3, 5).color, inverted);
}

TEST(ConsoleSizes, FocusDoesNotPlaceAConsoleBeforeTheFirstLayout) {
    ShelfClient client(3);
    support::PlainEditor editor(defaultSize);
    auto& console = editor.add<UIKestalConsole>({10, 10, 20, 20}, client, 1, 1, 1);
    support::EditorRig rig(editor);
    // Focus is set directly, with no click and no reflow, so the console is open while it still
    // has the box it was added with. Only repositionSelf gives it the whole window.
    editor.context().setFocused(&console);
    EXPECT_EQ(console.position(), (zarvo::Box{10, 10, 20, 20}));
    EXPECT_TRUE(console.isOpen());
    console.repositionSelf(1.0f);
    EXPECT_EQ(console.position(), (zarvo::Box{0, 0, 882, 585}));
    EXPECT_TRUE(console.visibilityStatus());
}

TEST(ConsoleSizes, AFewPresetsSitInTheLowestRowsWithoutAScrollBar) {
    ShelfClient client(2);
    ConsoleEditor editor(client);
    support::EditorRig rig(editor);
    rig.click(12, 12);
    // Escape skips the boot, and Enter then opens "Presets", the item selected at first.
    rig.type(Key::escape);
    rig.type(Key::enter);
    const auto& screen = editor.console->screen();
    EXPECT_EQ(rowText(screen, 2, 2, 17), "PRESETS (2 found)");
    // M = 2 - 5 = -3: the list starts three rows down.
    EXPECT_EQ(rowText(screen, 10, 4, 8), "Preset 1");
    // Entry 2 follows the same rule with a negative scroll: 4 + 2 * (2 + 3) = 14, the lowest row.
    EXPECT_EQ(rowText(screen, 14, 4, 12), "Back to Menu");
    // Column 30 is where a longer list has its scroll bar.
    EXPECT_EQ(rowText(screen, 3, 30, 1), " ");
    EXPECT_EQ(rowText(screen, 16, 4, 3), "   ");
}

} // namespace
} // namespace kestal::test
