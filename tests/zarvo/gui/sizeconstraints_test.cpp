/*
 * Checks the sizes that each kind of constraint allows, and the answers it gives to a host that
 * asks how it may resize. One table covers rounding to the nearest size and to the largest that
 * fits; the second test reads the four yes-or-no queries.
 */
#include "zarvo/gui/sizeconstraints.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

// The factors are exact in binary, so rounding alone decides the sizes: 882 * 0.75 = 661.5 becomes
// 662.
constexpr float eighths[] = {0.75f, 0.875f, 1, 1.125f, 1.25f}, whole[] = {1, 2, 3}, single[] = {1};

const auto listed = SizeConstraints::scaleList({882, 585}, eighths);
const auto ranged = SizeConstraints::scaleRange({400, 200}, 0.5f, 2);
const auto bounded = SizeConstraints::freeBounds({500, 400}, {400, 300}, {800, 600});
const auto perAxis = SizeConstraints::scaleListPerAxis({100, 50}, whole, eighths);

TEST(SizeConstraints, FindTheNearestSizeAndTheLargestThatFits) {
    const struct {
        const SizeConstraints& constraints;
        // The nearest size may exceed the one asked for, the fitting one may not, unless even the
        // smallest is too large. A height of 584 is one short of 585, so {5000, 584} falls back to
        // 772 x 512.
        Size asked, nearest, fitting;
    } cases[] = {
        {listed, {882, 585}, {882, 585}, {882, 585}},   {listed, {920, 610}, {882, 585}, {882, 585}},
        {listed, {940, 620}, {992, 658}, {882, 585}},   {listed, {1000, 700}, {992, 658}, {992, 658}},
        {listed, {600, 400}, {662, 439}, {662, 439}},   {listed, {5000, 584}, {1103, 731}, {772, 512}},
        {ranged, {600, 200}, {500, 250}, {400, 200}},   {ranged, {10, 10}, {200, 100}, {200, 100}},
        {ranged, {9000, 9000}, {800, 400}, {800, 400}}, {bounded, {1000, 100}, {800, 300}, {800, 300}},
        {perAxis, {280, 55}, {300, 56}, {200, 50}},     {perAxis, {150, 1}, {100, 38}, {100, 38}},
    };
    for (const auto& [constraints, asked, nearest, fitting] : cases) {
        SCOPED_TRACE(testing::Message() << asked.width << " x " << asked.height);
        EXPECT_EQ(constraints.getNearestValidSize(asked), nearest);
        EXPECT_EQ(constraints.getMaxSmallerValidSize(asked), fitting);
    }
}

TEST(SizeConstraints, TellHostsHowTheyResize) {
    const auto answers = [](const SizeConstraints& c) {
        return std::array{c.isResizeable(), c.isResizeableHorizontally(), c.isResizeableVertically(),
                          c.isAspectRatioPreserved()};
    };
    EXPECT_EQ(answers(listed), (std::array{true, true, true, true}));
    EXPECT_EQ(answers(ranged), (std::array{true, true, true, true}));
    // The axes still say true for a fixed size, so isResizeable has to be asked as well.
    EXPECT_EQ(answers(SizeConstraints::fixed({9, 9})), (std::array{false, true, true, false}));
    // An axis whose minimum equals its maximum, or that has a single factor, doesn't resize.
    EXPECT_EQ(answers(SizeConstraints::freeBounds({9, 9}, {5, 9}, {20, 9})),
              (std::array{true, true, false, false}));
    EXPECT_EQ(answers(SizeConstraints::scaleListPerAxis({9, 9}, single, whole)),
              (std::array{true, false, true, false}));
}

} // namespace
} // namespace zarvo
