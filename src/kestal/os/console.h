#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/gui/bufferedelement.h"

#include <limits>

namespace textmode {
class TM_Console;
}

namespace zarvo {
class Client;
}

namespace kestal {

class KestalOSLogic;

/// A text screen over the whole editor, on which the user browses presets and resets the window's size.
///
/// It is open exactly while it holds the keyboard focus. Closed, it is invisible, takes no input and costs
/// nothing. Its parent calls `repositionSelf` in every `reflow`.
class UIKestalConsole : public zarvo::UIBufferedElementRaw {
public:
    /// `bootScreen` and `menuScreen` each choose picture 0 or 1. A `bootPace` of 2 or more hurries the boot.
    /// `client` must outlive the console.
    UIKestalConsole(zarvo::UIContext& context, zarvo::Client& client, int bootScreen, int menuScreen,
                    int bootPace);
    ~UIKestalConsole() override;

    /// Which of `textmode::PALETTE_DATA` the scenes are drawn in.
    int paletteNumber = 7;

    /// Covers the parent, and shows if open. Nothing is placed or shown before the first call with a number.
    void repositionSelf(float uiScale);

    const textmode::TM_Console& screen() const { return *screen_; }

    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    bool onMouseWheel(int x, int y, int wheelX, int wheelY, zarvo::MouseState mouseState) override;
    void onMouseMove(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onFocusEnter() override;
    void onFocusExit() override;
    bool onKeyDown(zarvo::Key key) override;
    void onAnimate(double dt, double time) override;

private:
    void onDrawBufferedRaw(zarvo::ImageRef<zarvo::RGBA> color, zarvo::ImageRef<zarvo::L8> opacity) override;

    const zarvo::Owned<textmode::TM_Console> screen_;
    const zarvo::Owned<KestalOSLogic> logic_;
    zarvo::UncheckedMutex mutex_;
    float scale_ = std::numeric_limits<float>::quiet_NaN();
};

} // namespace kestal
