// The preset browser: six rows of the client's presets and a last row back to the menu, a scroll bar, and
// a selection that the list keeps in view.

#include "kestal/os/logic.h"
#include "kestal/os/scenes.h"
#include "zarvo/client/client.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace kestal {

using textmode::TM_Console;
using zarvo::Key;
using namespace scenes;

namespace {

constexpr int visibleRows = 6;
constexpr int listTop = 4; // the first preset row; each takes two rows of the grid
constexpr int listLeft = 2;
constexpr int listRight = 24; // also where " CUR" goes
constexpr int scrollBarColumn = 30;
constexpr double loadFlashSeconds = 0.5;

} // namespace

// The largest scroll. The n presets and the menu row make n + 1 rows, of which six show: ten
// presets give 5, so the last page holds rows 5 to 10. Fewer than five presets give a negative
// value, which the callers must expect.
int KestalOSLogic::lastScroll() const {
    // The list has one more row than there are presets: "Back to Menu".
    return client_.presetBank().numPresets() - (visibleRows - 1);
}

void KestalOSLogic::presets(TM_Console& screen, const SceneData& data) {
    const zarvo::PresetBank& bank = client_.presetBank();
    const int n = bank.numPresets();
    // With -1 no row is marked as current, since rows below 0 are skipped.
    const int current = bank.isValidPresetIndex(bank.currentPresetIndex()) ? bank.currentPresetIndex() : -1;
    const int m = lastScroll();

    // -1 means that nothing has been selected yet; the selection then starts at the current
    // preset, or at the first row if there is none.
    if (presetSelection_ == -1)
        presetSelection_ = current == -1 ? 0 : current;
    presetScroll_ -= data.wheel;
    // std::clamp would need its lower bound not to exceed the upper one, but m is negative below
    // five presets. With three, m is -2 and the scroll settles there, so preset 0 lands on the
    // third visible row.
    if (presetScroll_ < 0 || presetScroll_ > m)
        presetScroll_ = std::min(std::max(presetScroll_, 0), m);

    stdbox(screen, true);
    moveTo(screen, 2, 2);
    char title[64];
    std::snprintf(title, sizeof title, "<lblue>PRESETS<lblue> <blue>(%d found)<blue>", n);
    screen.cprint(title);

    // Keys and pointer come before presetRows, so the rows drawn here already show the new
    // selection and scroll. The scroll bar comes after them, so the rows follow it from the next
    // draw on.
    presetKeys(data, n);
    presetPointer(data, n);
    presetRows(screen, data, n, current);
    // Seven presets or more make m at least 2, which presetScrollBar relies on when it divides by
    // m and clamps to it.
    if (n > visibleRows)
        presetScrollBar(screen, data, m);
    presetHint(screen, n);

    if (pressed(data, Key::escape))
        changeScene(Scene::sceneMainMenu);
}

void KestalOSLogic::presetKeys(const SceneData& data, int n) {
    if (pressed(data, Key::arrowUp)) {
        // The selection runs from 0 to n, where n is the menu row, and wraps at both ends: up from
        // 0 goes to n, and down from n goes to 0.
        if (--presetSelection_ < 0)
            presetSelection_ = n;
        keepInView(presetSelection_);
    }
    if (pressed(data, Key::arrowDown)) {
        if (++presetSelection_ > n)
            presetSelection_ = 0;
        keepInView(presetSelection_);
    }
    if (pressed(data, Key::enter)) {
        if (presetSelection_ >= 0 && presetSelection_ < n)
            loadPreset(presetSelection_);
        else if (presetSelection_ == n)
            changeScene(Scene::sceneMainMenu);
    }
}

void KestalOSLogic::presetPointer(const SceneData& data, int n) {
    // A resting mouse must not select, or it would take the selection back from the arrow keys at
    // every draw.
    if (!data.clicked && !data.mouseMoved)
        return;
    for (int j = 0; j < visibleRows; ++j) {
        const int k = presetScroll_ + j;
        // An entry answers on both of its grid rows, entry 1 on 6 and 7. The ranges do not
        // overlap, so at most one j matches, even after loadPreset has changed the scroll within
        // this loop.
        const bool onRow = data.mouseX >= listLeft && data.mouseX <= listRight &&
                           data.mouseY >= listTop + 2 * j && data.mouseY < listTop + 2 * j + 2;
        if (k < 0 || k > n || !onRow)
            continue;
        presetSelection_ = k;
        if (data.clicked) {
            if (k < n)
                loadPreset(k);
            else
                changeScene(Scene::sceneMainMenu);
            keepInView(k);
        }
    }
}

void KestalOSLogic::presetRows(TM_Console& screen, const SceneData& data, int n, int current) {
    const zarvo::PresetBank& bank = client_.presetBank();
    for (int j = 0; j < visibleRows; ++j) {
        moveTo(screen, listLeft, listTop + 2 * j);
        const int k = presetScroll_ + j;
        if (k < 0 || k > n)
            continue;
        screen.fg(k == presetSelection_ ? textmode::TM_yellow : textmode::TM_orange);
        screen.bg(0);
        if (k == presetSelection_)
            showArrow(screen, data);
        else {
            screen.style(0);
            screen.print("  ");
        }
        screen.bg(k == current ? textmode::TM_blue : 0);
        screen.style(0);
        if (k == n)
            screen.print("Back to Menu");
        else
            screen.print(bank.presetName(k));
        if (k == current) {
            // Printed after the name, so that the marker covers a long name from this column on.
            moveTo(screen, listRight, listTop + 2 * j);
            screen.bg(0);
            screen.fg(textmode::TM_blue);
            screen.print(" CUR");
        }
    }

    // The dots show while entries remain below the window. The six entries take grid rows 4 to 15,
    // so row 16 is free.
    if (presetScroll_ < lastScroll()) {
        screen.fg(textmode::TM_orange);
        screen.bg(0);
        moveTo(screen, 4, 16);
        screen.print("...");
    }
}

void KestalOSLogic::presetScrollBar(TM_Console& screen, const SceneData& data, int m) {
    const ScrollBarResult bar =
        vertScrollBar(screen, data, scrollBarColumn, 3, 17, float(presetScroll_) / float(m));
    if (bar.action == ScrollBarResult::lineUp || bar.action == ScrollBarResult::lineDown) {
        presetScroll_ += bar.action == ScrollBarResult::lineUp ? -1 : 1;
        presetScroll_ = std::clamp(presetScroll_, 0, m);
    } else if (bar.action == ScrollBarResult::jump) {
        // Adding 0.5 rounds to the nearest scroll. With m at 20, a click on grid row 9 gives 5/11,
        // then about 9.59, and so a scroll of 9.
        presetScroll_ = int(float(m) * bar.position + 0.5f);
        if (presetScroll_ < 0 || presetScroll_ > m)
            presetScroll_ = std::min(std::max(presetScroll_, 0), m);
    }
}

void KestalOSLogic::presetHint(TM_Console& screen, int n) {
    char hintText[128];
    if (presetSelection_ == n)
        std::snprintf(hintText, sizeof hintText, "%s",
                      "<lblue>↑</lblue>Up <lblue>↓</lblue>Down <lblue>⏎</lblue>Back to menu");
    else
        std::snprintf(hintText, sizeof hintText,
                      "<lblue>↑</lblue>Up <lblue>↓</lblue>Down <lblue>⏎</lblue>Load preset %d/%d",
                      presetSelection_ + 1, n);
    hint(screen, hintText);
}

void KestalOSLogic::loadPreset(int s) {
    loadFlashTime_ = loadFlashSeconds;
    client_.presetBank().loadPresetFromHost(s);
    client_.paramValuesChanged();
    // One row of margin stays visible on either side of the loaded preset.
    const int m = lastScroll();
    // Preset 4 with the scroll at 4 moves it to 3. Preset 0 can give -1 here, which the t < 0 case
    // below brings back to 0.
    if (s - 1 < presetScroll_)
        presetScroll_ = s - 1;
    // From scroll 0, preset 8 gives 8 - 6 + 2 = 4: rows 4 to 9 show, with one row left below the
    // preset.
    const int t = s + 1 < presetScroll_ + visibleRows ? presetScroll_ : s - visibleRows + 2;
    const int e = std::max(t, 0);
    if (s + 1 >= presetScroll_ + visibleRows || t < 0)
        presetScroll_ = e;
    // Comes last so that m wins in a short list: with three presets e is 0, but m is -2.
    if (e > m)
        presetScroll_ = m;
}

// Scrolls just far enough to show row s, without the margin that loadPreset keeps. From scroll 0,
// row 8 gives 8 - 6 + 1 = 3 and becomes the last visible row.
void KestalOSLogic::keepInView(int s) {
    const int m = lastScroll();
    if (s < presetScroll_)
        presetScroll_ = s;
    const int t = s < presetScroll_ + visibleRows ? presetScroll_ : s - visibleRows + 1;
    const int e = std::max(t, 0);
    if (s >= presetScroll_ + visibleRows || t < 0)
        presetScroll_ = e;
    if (e > m)
        presetScroll_ = m;
}

// Draws the bar and reads the mouse in one pass, but leaves the scroll to the caller, which
// applies the result. Row y1 holds the up arrow, y2 - 1 the down arrow, and the rows between them
// are the track.
ScrollBarResult KestalOSLogic::vertScrollBar(TM_Console& screen, const SceneData& data, int x, int y1, int y2,
                                             float position) {
    int up = textmode::TM_white, down = textmode::TM_white, thumb = textmode::TM_white;
    ScrollBarResult result{ScrollBarResult::nothing, std::numeric_limits<float>::quiet_NaN()};
    if (data.mouseX == x) {
        const bool onUp = data.mouseY == y1, onDown = data.mouseY == y2 - 1;
        const bool inTrack = data.mouseY >= y1 + 1 && data.mouseY < y2 - 1;
        constexpr int lit = textmode::TM_yellow;
        if (!data.clicked) {
            up = onUp ? lit : up;
            down = onDown ? lit : down;
            thumb = inTrack ? lit : thumb;
        } else if (onUp) {
            up = lit;
            result.action = ScrollBarResult::lineUp;
        } else if (onDown) {
            down = lit;
            result.action = ScrollBarResult::lineDown;
        } else if (inTrack) {
            thumb = lit;
            result.action = ScrollBarResult::jump;
            // 0 at the first track row and 1 at the last. The 3 and 17 of presetScrollBar give
            // track rows 4 to 15 and a divisor of 11.
            result.position = float(data.mouseY - (y1 + 1)) / float((y2 - 2) - (y1 + 1));
        }
    }

    screen.save();
    screen.bg(0);
    if (y2 - y1 >= 2) {
        moveTo(screen, x, y1);
        screen.fg(up);
        screen.print("▲");
        moveTo(screen, x, y2 - 1);
        screen.fg(down);
        screen.print("▼");
    }
    if (y2 - y1 >= 3) {
        for (int row = y1 + 1; row <= y2 - 2; ++row) {
            screen.fg(textmode::TM_grey);
            moveTo(screen, x, row);
            screen.print("░");
        }
        // The clamp keeps the thumb on the track: 0 puts it on row y1 + 1, and 1 on row y2 - 2.
        const float p = std::clamp(position, 0.0f, 1.0f);
        screen.fg(thumb);
        moveTo(screen, x, int(p * float(y2 - y1 - 3) + float(y1 + 1) + 0.5f));
        screen.print("■");
    }
    screen.restore(false);
    return result;
}

} // namespace kestal
