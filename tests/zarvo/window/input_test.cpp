/*
 * Checks which characters the keys stand for, and the limits within which a second press makes a
 * double click.
 */
#include "zarvo/window/input.h"

#include "zarvo/window/doubleclick.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

using namespace std::chrono_literals;

TEST(Keys, TypeTheirCharacters) {
    std::u32string typed;
    // An underscore marks a key without a character, so the expected string also fixes the order
    // of the Key values.
    for (int key = 0; key <= int(Key::unsupported); ++key)
        typed += getCharFromKey(Key(key)) ? getCharFromKey(Key(key)) : U'_';
    EXPECT_EQ(typed, U" ____0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\t__\x7f_");

    for (char32_t c = 0; c < 128; ++c)
        EXPECT_EQ(getCharFromKey(getAlphanumericKey(c)), std::isalnum(int(c)) ? c : 0);
}

TEST(DoubleClicks, NeedTheSameButtonSoonAfterInTheSamePlace) {
    // The limits are inclusive: half a second still counts, and so does a distance of 4 on both
    // axes at once, as from 10,10 to 14,6, while 5 on one axis is too far.
    const std::pair<DoubleClickDetector::Press, bool> seconds[] = {
        {{1, 10, 10, 500'000us}, true}, {{1, 10, 10, 500'001us}, false}, {{1, 14, 6, 1ms}, true},
        {{1, 15, 10, 1ms}, false},      {{1, 10, 5, 1ms}, false},        {{3, 10, 10, 1ms}, false},
    };
    for (const auto& [second, isDouble] : seconds) {
        DoubleClickDetector detector;
        EXPECT_FALSE(detector.isDouble({1, 10, 10, 0us}));
        EXPECT_EQ(detector.isDouble(second), isDouble)
            << second.x << "," << second.y << " " << second.time.count();
    }
}

} // namespace
} // namespace zarvo
