#pragma once

// What the scenes' drawing shares.

#include "kestal/os/logic.h"
#include "textmode/console.h"

namespace kestal::scenes {

inline constexpr int columns = 32, rows = 20;

/// Moves the cursor, leaving each coordinate that falls outside the grid as it was.
inline void moveTo(textmode::TM_Console& screen, int column, int row) {
    if (column >= 0 && column < columns)
        screen.top().column = column;
    if (row >= 0 && row < rows)
        screen.top().row = row;
}

inline bool pressed(const SceneData& data, zarvo::Key key) {
    return data.keyPressed && data.key == key;
}

} // namespace kestal::scenes
