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
enum class Scene : int;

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
    const KestalOSLogic& logic() const { return *logic_; }
    /// Open: focused, visible and animated.
    bool isOpen() const;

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

    struct Cell {
        int x = -1, y = -1; ///< both -1 outside the grid
        bool operator==(const Cell&) const = default;
    };

    Cell cellAt(int x, int y) const;
    /// Marks what the next render changes dirty, and answers whether the scenes asked to close.
    bool updateLogicStuff();
    bool updateDirtyRect();
    /// Gives the focus up, when the console has it.
    void closeIfFocused();
    /// Asks the host for the default size if the scenes chose it. Called without the lock held.
    void sendSizeRequest();

    const zarvo::Owned<textmode::TM_Console> screen_;
    zarvo::Box pendingRect_;
    float scale_ = std::numeric_limits<float>::quiet_NaN();
    zarvo::UncheckedMutex mutex_;
    const zarvo::Owned<KestalOSLogic> logic_;
    Cell mouseCell_;
    double closedTime_ = 10.0; // seconds; a console never opened stays idle
    zarvo::ImageRef<zarvo::RGBA> output_;
};

} // namespace kestal
