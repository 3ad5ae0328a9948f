// The built-in pictures of the scenes: their layers, and the room they leave for the text printed over them.

#include "kestal/os/logic.h"
#include "textmode/console.h"

#include <gtest/gtest.h>

#include <functional>

namespace kestal::test {
namespace {

using textmode::TM_Cell;
using textmode::TM_Console;

struct Picture {
    const char* name;
    std::span<const std::uint8_t> (*data)();
    int layers;
    bool menu;
};

constexpr Picture pictures[] = {
    {"boot A", screens::bootA, 6, false},
    {"boot B", screens::bootB, 6, false},
    {"menu A", screens::menuA, 1, true},
    {"menu B", screens::menuB, 1, true},
};

bool mustStayClear(int x, int y, bool menu) {
    if (!menu)
        return y == 14 && x >= 9; // the banner
    const bool border = x == 0 || y == 0 || x == 31 || y == 19;
    const bool textRows = y == 2 || y == 3 || y == 17 || y == 18; // name, version, divider, hint
    return border || textRows || (y >= 8 && y <= 13 && x >= 7);   // the menu's items
}

/// A console filled with a mark, so that whatever a layer draws shows.
TM_Console& marked(TM_Console& console) {
    console.size(32, 20);
    console.palette(8);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 32; ++x)
            console.cell(x, y) = {U'Z', 0x12, 0};
    return console;
}

int cellsChanged(const TM_Console& console) {
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 32; ++x)
            changed += console.cell(x, y).codePoint != U'Z';
    return changed;
}

TEST(Screens, HaveTheirLayersAndTheFirstCoversTheGrid) {
    for (const Picture& picture : pictures) {
        TM_Console console;
        marked(console).drawXP(picture.data(), 1);
        EXPECT_EQ(cellsChanged(console), 32 * 20) << picture.name;
        for (int k = 1; k <= picture.layers; ++k) {
            marked(console).drawXP(picture.data(), 1 << k);
            if (k < picture.layers)
                EXPECT_GT(cellsChanged(console), 1) << picture.name << ", layer " << k;
            else
                EXPECT_EQ(cellsChanged(console), 0) << picture.name << " has a layer too many";
        }
    }
}

TEST(Screens, LeaveRoomForTheTextOverThem) {
    for (const Picture& picture : pictures) {
        TM_Console console;
        console.size(32, 20);
        console.palette(8);
        console.drawXP(picture.data(), -1);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 32; ++x)
                if (mustStayClear(x, y, picture.menu)) {
                    EXPECT_EQ(console.cell(x, y), (TM_Cell{U' ', 0x00, 0}))
                        << picture.name << " at " << x << "," << y;
                }
        // Text printed after the picture stands on the night, whichever layers are shown.
        for (int mask = 1; mask < 1 << picture.layers; mask += 2) {
            console.drawXP(picture.data(), mask);
            EXPECT_EQ(console.top().bg, 0) << picture.name << ", layers " << mask;
        }
    }
}

} // namespace
} // namespace kestal::test
