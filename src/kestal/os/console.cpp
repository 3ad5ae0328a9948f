/*
 * Passes mouse, key, focus and animation events to the scene logic, which writes a grid of
 * characters into the screen object. After most events the rectangle that the screen reports as
 * changed is marked dirty, and the draw callback renders it and copies its alpha into the opacity
 * layer. Focus opens and closes the console: gaining it sets `active`, losing it clears it, and a
 * scene that asks to close does so by giving the focus up. One mutex guards the logic and the
 * screen in these handlers.
 */
#include "kestal/os/console.h"

#include "kestal/os/logic.h"
#include "textmode/console.h"

#include <cmath>

namespace kestal {

using namespace zarvo;

namespace {

constexpr int gridColumns = 32, gridRows = 20;

// After closing, the scenes run on this long, so that a blink or a flash ends in its resting state.
constexpr double secondsAnimatedAfterClosing = 1.0;

textmode::TM_Options consoleOptions() {
    textmode::TM_Options options;
    options.blendMode = 1;
    options.halign = 1;
    options.valign = 1;
    options.dirtyRectTracking = true;
    options.blinkTime = 1000;
    options.crtEmulation = true;
    options.vignetting = true;
    options.vignettingDistance = 1.05f;
    options.vignettingOpacity = 0.35f;
    options.vignettingColor = {0, 0, 20, 255};
    return options;
}

bool isConsoleKey(Key key) {
    switch (key) {
    case Key::arrowUp:
    case Key::arrowDown:
    case Key::arrowLeft:
    case Key::arrowRight:
    case Key::enter:
    case Key::escape: return true;
    default: return false;
    }
}

} // namespace

UIKestalConsole::UIKestalConsole(UIContext& context, Client& client, int bootScreen, int menuScreen,
                                 int bootPace)
    : UIBufferedElementRaw(context, flagRaw | flagAnimated), screen_(mallocNew<textmode::TM_Console>()),
      logic_(mallocNew<KestalOSLogic>(client, context, paletteNumber, bootScreen, menuScreen, bootPace)) {
    // Each draw touches just the changed rectangle, so the rest of the buffers must keep its
    // earlier pixels.
    doNotClearBuffers();
    screen_->size(gridColumns, gridRows);
    screen_->options(consoleOptions());
    logic_->draw(*screen_, SceneData{});
}

UIKestalConsole::~UIKestalConsole() = default;

bool UIKestalConsole::isOpen() const {
    return logic_->active;
}

UIKestalConsole::Cell UIKestalConsole::cellAt(int x, int y) const {
    // Below 1 there is no usable cell size, and the division further down would be by zero.
    const int s = screen_->scale();
    if (s < 1)
        return {};
    const int dx = x - screen_->offsetX(), dy = y - screen_->offsetY();
    // Tested before dividing, because integer division rounds towards zero: -5 / 16 is 0 and would
    // count as the first column.
    if (dx < 0 || dy < 0)
        return {};
    // A cell is 8 * s pixels wide and high. At scale 2 and an offset of 10, x = 50 gives 40 / 16,
    // which is column 2.
    const Cell cell{dx / (8 * s), dy / (8 * s)};
    if (cell.x >= gridColumns || cell.y >= gridRows)
        return {};
    return cell;
}

void UIKestalConsole::closeIfFocused() {
    if (isFocused())
        context().setFocused(nullptr);
}

Click UIKestalConsole::onMouseClick(int x, int y, MouseButton, bool, MouseState) {
    Click click = Click::handledAndFocus;
    {
        ScopedLock lock(mutex_);
        const Cell cell = cellAt(x, y);
        if (cell == Cell{}) {
            // A click on the margin around the grid closes the console.
            context().setFocused(nullptr);
            return Click::handled;
        }
        mouseCell_ = cell;
        logic_->click(*screen_, cell.x, cell.y);
        if (updateLogicStuff() && isFocused()) {
            closeIfFocused();
            // The answer must change as well, or the click would ask for the focus that was just
            // given up.
            click = Click::handled;
        }
    }
    sendSizeRequest();
    return click;
}

void UIKestalConsole::onMouseMove(int x, int y, int, int, MouseState) {
    ScopedLock lock(mutex_);
    const Cell cell = cellAt(x, y);
    // Movement inside one cell stops here, so it neither redraws the scene nor resets the logic's
    // idle time.
    if (cell == mouseCell_)
        return;
    mouseCell_ = cell;
    if (cell == Cell{}) {
        logic_->mouseExit(*screen_);
        return;
    }
    logic_->mouseMove(*screen_, cell.x, cell.y);
    updateLogicStuff();
}

bool UIKestalConsole::onMouseWheel(int, int, int, int wheelY, MouseState) {
    ScopedLock lock(mutex_);
    logic_->mouseWheel(*screen_, wheelY, mouseCell_.x, mouseCell_.y);
    updateLogicStuff();
    return true;
}

bool UIKestalConsole::onKeyDown(Key key) {
    {
        ScopedLock lock(mutex_);
        // Closed, the keys belong to the host: they must not load a preset over the user's settings.
        if (!isConsoleKey(key) || !logic_->active)
            return false;
        logic_->keypress(*screen_, key, mouseCell_.x, mouseCell_.y);
        if (updateLogicStuff())
            closeIfFocused();
    }
    sendSizeRequest();
    return true;
}

void UIKestalConsole::sendSizeRequest() {
    bool wanted = false;
    {
        ScopedLock lock(mutex_);
        wanted = logic_->takeDefaultSizeRequest();
    }
    if (wanted)
        context().requestUIResize(context().getDefaultUIWidth(), context().getDefaultUIHeight());
}

void UIKestalConsole::onFocusEnter() {
    ScopedLock lock(mutex_);
    // A close from the menu leaves the exit scene current. It draws nothing, and the next click
    // would close the console again. After a click on the margin the scene is another one, and it
    // goes on where it was.
    if (logic_->scene() == Scene::sceneExit)
        logic_->resumeScene(Scene::sceneMainMenu);
    logic_->active = true;
    repositionSelf(scale_);
}

void UIKestalConsole::onFocusExit() {
    ScopedLock lock(mutex_);
    logic_->active = false;
    repositionSelf(scale_);
}

void UIKestalConsole::repositionSelf(float uiScale) {
    ScopedLock lock(mutex_);
    scale_ = uiScale;
    // `scale_` starts as NaN and the focus handlers pass it back in here, so a focus that comes
    // before the first layout sets `active` but places nothing.
    if (std::isnan(uiScale))
        return;
    if (parent()) {
        const Box cover{0, 0, parent()->width(), parent()->height()};
        setPosition(cover);
    }
    setVisible(logic_->active);
}

void UIKestalConsole::onAnimate(double dt, double) {
    ScopedLock lock(mutex_);
    if (logic_->active) {
        closedTime_ = 0;
        logic_->update(*screen_, dt, mouseCell_.x, mouseCell_.y);
        updateLogicStuff();
        return;
    }
    closedTime_ += dt;
    // `active` is clear here, so the scene clock stands still while the idle time and the screen's
    // own animation run on.
    if (closedTime_ < secondsAnimatedAfterClosing)
        logic_->update(*screen_, dt, mouseCell_.x, mouseCell_.y);
}

bool UIKestalConsole::updateDirtyRect() {
    // Several callers already hold this mutex, so it has to be one that the same thread can enter
    // again.
    ScopedLock lock(mutex_);
    // Cut to the element's bounds, because the drawing loop indexes scanlines with this rectangle
    // unchecked.
    pendingRect_ = screen_->getUpdateRect().intersection({0, 0, width(), height()});
    return !pendingRect_.empty();
}

bool UIKestalConsole::updateLogicStuff() {
    if (updateDirtyRect())
        setDirty(pendingRect_, UILayer::rawOnly);
    return logic_->scene() == Scene::sceneExit;
}

void UIKestalConsole::onDrawBufferedRaw(ImageRef<RGBA> color, ImageRef<L8> opacity) {
    ScopedLock lock(mutex_);
    // The screen renders into the buffer it was last given, so a new address, size or pitch must
    // reach it before the render.
    if (color.pixels != output_.pixels || color.width != output_.width || color.height != output_.height ||
        color.pitch != output_.pitch) {
        screen_->outbuf(color.pixels, color.width, color.height, color.pitch);
        output_ = color;
    }
    // Asked for afresh, since events after the last marking may have changed more of the grid.
    if (!updateDirtyRect())
        return;
    screen_->render();
    // The console is as opaque as its background colour, so the editor shows faintly through it.
    for (int y = pendingRect_.y1; y < pendingRect_.y2; ++y) {
        const RGBA* source = color.scanline(y);
        L8* target = opacity.scanline(y);
        for (int x = pendingRect_.x1; x < pendingRect_.x2; ++x)
            target[x].l = source[x].a;
    }
    pendingRect_ = {};
}

} // namespace kestal
