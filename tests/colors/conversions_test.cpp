/*
 * Checks colour conversion with a table of cases. Each expected colour also selects the target
 * space through colorspaceOf, so a row needs no separate field for it.
 */
#include "colors/conversions.h"

#include <cmath>

#include <gtest/gtest.h>

namespace colors {
namespace {

TEST(Colors, ConvertBetweenSpaces) {
    // Hues are rounded before use: 44.6 counts as 45, and 45 / 60 gives the green of 0.75. In the
    // wrapping case 1.5 scales to 98302.5, which rounds to 98303 and wraps to 32767.
    const struct {
        const char* what;
        Color from, to;
    } cases[] = {
        {"its own space is not normalised", HSLA{-400.25f, 2, 0.5f, 1}, HSLA{-400.25f, 2, 0.5f, 1}},
        {"bytes to floats", RGBA8{255, 0, 128, 255}, RGBAf{1, 0, 128 / 255.0f, 1}},
        {"bytes to shorts", RGBA8{255, 0, 1, 128}, RGBA16{65535, 0, 257, 32896}},
        {"shorts to bytes", RGBA16{65535, 0, 32768, 65535}, RGBA8{255, 0, 128, 255}},
        {"bytes saturate", RGBAf{1.2f, -0.1f, 0.5f, NAN}, RGBA8{255, 0, 128, 0}},
        {"shorts wrap", RGBAf{1.5f, -1, INFINITY, 1}, RGBA16{32767, 2, 0, 65535}},
        {"red", HSLA{0, 1, 0.5f, 1}, RGBAf{1, 0, 0, 1}},
        {"green", HSLA{120, 1, 0.5f, 1}, RGBAf{0, 1, 0, 1}},
        {"translucent blue", HSLA{240, 1, 0.5f, 0.3f}, RGBAf{0, 0, 1, 0.3f}},
        {"hues are whole degrees", HSLA{44.6f, 1, 0.5f, 1}, RGBAf{1, 0.75f, 0, 1}},
        {"negative hue", HSLA{-90, 1, 0.5f, 1}, RGBAf{0.5f, 0, 1, 1}},
        {"hue more than a turn below zero", HSLA{-450.5f, 1, 0.5f, 1}, RGBAf{0.5f, 0, 1, 1}},
        {"full lightness", HSLA{200, 1, 1, 1}, RGBA8{255, 255, 255, 255}},
        {"to a hue", RGBAf{0.5f, 0.25f, 0.75f, 1}, HSLA{270, 0.5f, 0.5f, 1}},
        {"grey has no hue", RGBAf{0.25f, 0.25f, 0.25f, 1}, HSLA{0, 0, 0.25f, 1}},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every failing row, named by its text.
    for (const auto& [what, from, to] : cases)
        EXPECT_EQ(toColorSpace(from, colorspaceOf(to)), to) << what;
}

} // namespace
} // namespace colors
