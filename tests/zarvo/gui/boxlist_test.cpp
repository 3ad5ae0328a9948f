/*
 * Checks the list of dirty areas and the functions that split areas by painting boxes onto a small
 * grid of counters. Random boxes must come out covering the same pixels as before, but each pixel
 * once, and a list that is never emptied must keep everything without allocating.
 */
#include "zarvo/gui/boxlist.h"

#include "support/allocations.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zarvo {
namespace {

constexpr int side = 40;

/// How many of the boxes cover each pixel, counted up to `limit`.
std::vector<int> coverage(std::span<const Box> boxes, int limit = 1000) {
    // Boxes must lie within the grid, as nothing is clipped here. A limit of 1 tells only whether
    // a pixel is covered, while the default also reveals overlaps.
    std::vector<int> counts(side * side);
    for (const Box box : boxes)
        for (int y = box.y1; y < box.y2; ++y)
            for (int x = box.x1; x < box.x2; ++x)
                counts[y * side + x] = std::min(counts[y * side + x] + 1, limit);
    return counts;
}

TEST(BoxLists, CoverEveryMarkedPixelExactlyOnce) {
    std::mt19937 random(1);
    // Values from 0 to 19 keep every box within 38 pixels, and a size of 0 produces the empty
    // boxes that the results must not contain.
    const auto upToHalf = [&] { return int(random() % (side / 2)); };
    for (int round = 0; round < 300; ++round) {
        Vec<Box> boxes, pulled, filtered, tiles;
        DirtyRectList list;
        for (int i = 0; i <= round % 12; ++i)
            boxes.pushBack(Box::rectangle(upToHalf(), upToHalf(), upToHalf(), upToHalf()));
        boxes.pushBack(boxes[0]);
        const std::vector<int> marked = coverage(boxes, 1);

        for (const Box box : boxes)
            list.addRect(box);
        list.pullAllRectangles(pulled);
        // The second pull finds the list empty and must leave the earlier results alone.
        list.pullAllRectangles(pulled);
        removeOverlappingAreas(boxes, filtered);
        tileAreas(filtered, 7, 5, tiles);

        ASSERT_EQ(coverage(boxes, 1), marked);
        for (const Vec<Box>* result : {&pulled, &filtered, &tiles}) {
            ASSERT_EQ(coverage(*result), marked);
            ASSERT_TRUE(std::ranges::none_of(*result, &Box::empty));
        }
        ASSERT_TRUE(
            std::ranges::all_of(tiles, [](Box tile) { return tile.width() <= 7 && tile.height() <= 5; }));
    }
}

TEST(BoxLists, AListThatNobodyEmptiesNeitherAllocatesNorLosesAnArea) {
    DirtyRectList list;
    const support::AllocationCounter allocations;
    for (int i = 0; i < side * side; ++i)
        list.addRect(Box::rectangle(i % side, i / side, 1, 1));
    // The count is read before pulling, since filling the Vec may allocate.
    EXPECT_EQ(allocations.count(), 0u);

    Vec<Box> pulled;
    list.pullAllRectangles(pulled);
    EXPECT_EQ(coverage(pulled), std::vector<int>(side * side, 1));
}

} // namespace
} // namespace zarvo
