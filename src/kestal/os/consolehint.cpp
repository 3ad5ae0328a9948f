/*
 * Draws a button designed on a 24 by 24 grid and scaled to the element, and toggles the console by
 * giving it the keyboard focus or taking it away. It stores no open state: the click and the
 * drawing both ask the console whether it is focused.
 */
#include "kestal/os/consolehint.h"

namespace kestal {

using namespace zarvo;

namespace {

constexpr float designSize = 24;
constexpr float borderWidth = 2;

} // namespace

UIKestalConsoleHint::UIKestalConsoleHint(UIContext& context, UIKestalConsole& console)
    : UIElement(context, flagRaw | flagAnimated), console_(console) {}

Click UIKestalConsoleHint::onMouseClick(int, int, MouseButton, bool, MouseState) {
    context().setFocused(console_.isFocused() ? nullptr : &console_);
    setDirtyWhole();
    return Click::handled;
}

void UIKestalConsoleHint::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    constexpr float innerSize = designSize - 2 * borderWidth;
    for (const Box area : areas) {
        canvas_.initialize(rawImage, area);
        // At 48 by 48 pixels the scale is 2, so the 2-unit border is 4 pixels wide.
        canvas_.scale(float(width()) / designSize, float(height()) / designSize);
        canvas_.fillStyle(isHovered() ? colorHighlight : colorBorder);
        canvas_.fillRect(0, 0, designSize, designSize);
        canvas_.fillStyle(colorBackground);
        canvas_.fillRect(borderWidth, borderWidth, innerSize, innerSize);
        canvas_.fillStyle(isHovered() ? colorHighlight : color);
        if (console_.isFocused())
            drawCross();
        else
            drawPrompt();
    }
}

void UIKestalConsoleHint::drawCross() {
    // clang-format off
    canvas_.polygon({{8, 6.5}, {11.5, 10}, {15, 6.5}, {16.5, 8}, {13.5, 11.5}, {16.5, 15},
                     {15, 16.5}, {11.5, 13}, {8, 16.5}, {6.5, 15}, {10, 11.5}, {6.5, 8}});
    // clang-format on
    canvas_.fill();
}

void UIKestalConsoleHint::drawPrompt() {
    // The prompt's coordinates are on a 36-unit grid, as 36 * 2 / 3 = 24. The scale is not undone,
    // so this must stay the last drawing in an area.
    canvas_.scale(2 / 3.0f, 2 / 3.0f);
    canvas_.polygon({{8, 12}, {12, 12}, {18, 18}, {12, 24}, {8, 24}, {14, 18}});
    canvas_.fill();
    canvas_.fillRect(19, 23, 10, 2.6f);
}

} // namespace kestal
