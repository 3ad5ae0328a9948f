#include "support/allocations.h"
#include "textmode/console.h"
#include "textmode/grid.h"
#include "textmode/xpdata.h"

#include <gtest/gtest.h>

namespace textmode::test {
namespace {

constexpr std::uint8_t magenta[3] = {255, 0, 255};

/// Two layers of 2 x 2: the first fills all, the second only its top-left cell.
Bytes twoLayers() {
    Bytes image;
    putS32(image, -1);
    putS32(image, 2);
    // Column order: (0,0), (0,1), (1,0), (1,1).
    appendLayer(image, 2, 2,
                {{'a', {255, 255, 0}, {0, 0, 128}},
                 {'b', {255, 255, 0}, {0, 0, 128}},
                 {0xDB, {255, 0, 0}, {0, 0, 0}},
                 {'d', {250, 250, 250}, {0, 128, 0}}});
    appendLayer(image, 2, 2,
                {{'X', {0, 255, 255}, {128, 0, 0}},
                 {'Y', {0, 0, 0}, {magenta[0], magenta[1], magenta[2]}},
                 {'Z', {0, 0, 0}, {magenta[0], magenta[1], magenta[2]}},
                 {'W', {0, 0, 0}, {magenta[0], magenta[1], magenta[2]}}});
    return image;
}

class Images : public testing::Test {
protected:
    Images() {
        console.size(4, 3);
        console.palette(0);
    }
    TM_Console console;
};

TEST_F(Images, DrawTheMaskedLayersAtTheCursorInTheNearestColours) {
    console.locate(1, 1);
    console.drawXP(gzipped(twoLayers()), 0b01);
    EXPECT_EQ(rowText(console, 1), " a\u2588 ");
    EXPECT_EQ(rowText(console, 2), " bd ");
    EXPECT_EQ(console.cell(1, 1).color, TM_blue << 4 | TM_yellow);
    EXPECT_EQ(console.cell(2, 1).color, TM_black << 4 | TM_lred);
    // (250, 250, 250) is nearest to white; the last cell's colours stay those of the state.
    EXPECT_EQ(console.cell(2, 2).color, TM_green << 4 | TM_white);
    EXPECT_EQ(console.top().fg, TM_white);
    EXPECT_EQ(console.top().bg, TM_green);

    console.drawXP(gzipped(twoLayers()), -1);
    EXPECT_EQ(rowText(console, 1), " X\u2588 ");
    EXPECT_EQ(console.cell(1, 1).color, TM_red << 4 | TM_lcyan);
    EXPECT_EQ(rowText(console, 2), " bd "); // magenta leaves what lies underneath
}

TEST_F(Images, DrawnAgainAllocateNothing) {
    const Bytes image = gzipped(twoLayers());
    console.drawXP(image);
    const support::AllocationCounter allocations;
    for (int i = 0; i < 3; ++i)
        console.drawXP(image);
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(Images, ClipToTheGrid) {
    console.locate(3, 2);
    console.drawXP(gzipped(twoLayers()), 0b01);
    EXPECT_EQ(rowText(console, 2), "   a");
    console.locate(-1, -1);
    console.drawXP(gzipped(twoLayers()), 0b01);
    EXPECT_EQ(rowText(console, 0), "d   ");
}

TEST_F(Images, DamagedDataDrawsNothingOrStopsWhereItEnds) {
    const Bytes good = gzipped(twoLayers());
    Bytes badMagic = good;
    badMagic[1] = 0x8C;
    Bytes cut(good.begin(), good.begin() + 17);
    Bytes corrupt = good;
    corrupt[12] ^= 0xFF;
    const Bytes tooManyLayers = [] {
        Bytes image;
        putS32(image, -1);
        putS32(image, 10);
        return gzipped(image);
    }();
    // A trailer that claims more than deflate can expand to must not be allocated for.
    const Bytes hugeClaim = gzipped(twoLayers(), 0x7FFFFFF0);
    const Bytes negativeClaim = gzipped(twoLayers(), 0x80000000);

    for (const Bytes* data : std::initializer_list<const Bytes*>{&badMagic, &cut, &corrupt, &tooManyLayers,
                                                                 &hugeClaim, &negativeClaim}) {
        console.cls();
        const support::AllocationCounter allocations;
        console.drawXP(*data);
        if (data == &hugeClaim || data == &negativeClaim) {
            EXPECT_EQ(allocations.count(), 0u);
        }
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(rowText(console, row), "    ");
    }
}

TEST_F(Images, ALayerThatClaimsHugeSizesEndsWithItsData) {
    Bytes image;
    putS32(image, -1);
    putS32(image, 1);
    appendLayer(image, 1 << 30, 1 << 30,
                {{'q', {255, 255, 255}, {0, 0, 0}}, {'r', {255, 255, 255}, {0, 0, 0}}});
    // Read to the end of the data, the cells would have been counted in the billions.
    console.drawXP(gzipped(image));
    EXPECT_EQ(rowText(console, 0), "q   ");
    EXPECT_EQ(rowText(console, 1), "r   ");
}

} // namespace
} // namespace textmode::test
