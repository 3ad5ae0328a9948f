#pragma once

#include <cstdint>

namespace zarvo {

enum class MouseButton : std::int32_t { left, right, middle, buttonX1, buttonX2 };

/// The buttons and modifier keys held during an event. A window sets those that its platform reports.
struct MouseState {
    bool leftButton = false;
    bool rightButton = false;
    bool middleButton = false;
    bool x1Button = false;
    bool x2Button = false;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

enum class MouseCursor : std::int32_t {
    arrow,
    pointingHand,
    openHand,
    crosshair,
    resizeVertical,
    resizeHorizontal,
    resizeDiagonal,
    hidden,
};

/// The keys that an editor understands.
enum class Key : std::int32_t {
    // clang-format off
    space,
    arrowUp, arrowDown, arrowLeft, arrowRight,
    digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
    lowerA, lowerB, lowerC, lowerD, lowerE, lowerF, lowerG, lowerH, lowerI, lowerJ, lowerK, lowerL, lowerM,
    lowerN, lowerO, lowerP, lowerQ, lowerR, lowerS, lowerT, lowerU, lowerV, lowerW, lowerX, lowerY, lowerZ,
    upperA, upperB, upperC, upperD, upperE, upperF, upperG, upperH, upperI, upperJ, upperK, upperL, upperM,
    upperN, upperO, upperP, upperQ, upperR, upperS, upperT, upperU, upperV, upperW, upperX, upperY, upperZ,
    backspace, enter, escape, deleteKey,
    unsupported,
    // clang-format on
};

/// The character that a key types: a tab for backspace, 127 for delete, and 0 for a key that types none.
char32_t getCharFromKey(Key key);

/// The key of an ASCII digit or letter; `unsupported` for every other character.
Key getAlphanumericKey(char32_t character);

} // namespace zarvo
