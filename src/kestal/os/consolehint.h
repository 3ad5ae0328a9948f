#pragma once

#include "kestal/os/console.h"
#include "zarvo/canvas/canvas.h"
#include "zarvo/wren/describe.h"

namespace kestal {

/// The corner button that opens and closes the console: a prompt while it is closed, a cross while open.
class UIKestalConsoleHint : public zarvo::UIElement {
public:
    UIKestalConsoleHint(zarvo::UIContext& context, UIKestalConsole& console);

    zarvo::RGBA color{180, 180, 180, 255};
    zarvo::RGBA colorBorder{180, 180, 180, 255};
    zarvo::RGBA colorBackground{0, 0, 0, 255};
    zarvo::RGBA colorHighlight{255, 255, 255, 255}; ///< of icon and border, under the mouse

    static constexpr auto scriptProperties() {
        using W = UIKestalConsoleHint;
        return std::array{
            zarvo::scriptProperty<&W::color>("color"),
            zarvo::scriptProperty<&W::colorBorder>("colorBorder"),
            zarvo::scriptProperty<&W::colorBackground>("colorBackground"),
            zarvo::scriptProperty<&W::colorHighlight>("colorHighlight"),
        };
    }

    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onMouseEnter() override { setDirtyWhole(); }
    void onMouseExit() override { setDirtyWhole(); }
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;

private:
    void drawCross();
    void drawPrompt();

    zarvo::Canvas canvas_;
    UIKestalConsole& console_;
};

} // namespace kestal
