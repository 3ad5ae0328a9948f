#pragma once

// The glyphs that the console draws itself rather than take from the system's font: a few whose exact
// shape it promises, and the block elements, which are computed so that the frames and bars of the
// scenes join without gaps.

#include "textmode/console.h"

#include <optional>

namespace textmode::glyphs {

inline constexpr Glyph blank{};
inline constexpr Glyph notDefined{0x78, 0xCC, 0x0C, 0x18, 0x30, 0x00, 0x30, 0x00}; // a question mark
inline constexpr Glyph letterA{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00};
inline constexpr Glyph numberSign{0x6C, 0x6C, 0xFE, 0x6C, 0xFE, 0x6C, 0x6C, 0x00};
inline constexpr Glyph lightHorizontal{0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00};
inline constexpr Glyph returnSymbol{0x02, 0x02, 0x22, 0x62, 0xFE, 0x60, 0x20, 0x00};
inline constexpr Glyph ejectSymbol{0x10, 0x38, 0x7C, 0xFE, 0x00, 0xFE, 0xFE, 0x00};

// Code page 437 has these, and the packaged font has no 8 x 8 glyph for them.
inline constexpr Glyph reversedNotSign{0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00};
inline constexpr Glyph infinity{0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00};
inline constexpr Glyph intersection{0x00, 0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0x00, 0x00};
inline constexpr Glyph identicalTo{0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00};

/// Rows `top` to `bottom` (exclusive) filled over the columns of `columns`.
constexpr Glyph bar(int top, int bottom, std::uint8_t columns) {
    Glyph glyph{};
    for (int row = top; row < bottom; ++row)
        glyph[row] = columns;
    return glyph;
}

/// Quadrants as bits: 1 upper left, 2 upper right, 4 lower left, 8 lower right.
constexpr Glyph quadrants(int which) {
    Glyph glyph{};
    for (int row = 0; row < 8; ++row) {
        const int shift = row < 4 ? 0 : 2;
        glyph[row] = std::uint8_t(((which >> shift & 1) ? 0xF0 : 0) | ((which >> shift & 2) ? 0x0F : 0));
    }
    return glyph;
}

constexpr Glyph shade(std::uint8_t even, std::uint8_t odd) {
    Glyph glyph{};
    for (int row = 0; row < 8; ++row)
        glyph[row] = row % 2 ? odd : even;
    return glyph;
}

/// U+2580 to U+259F.
constexpr Glyph blockElement(char32_t codePoint) {
    const int n = int(codePoint - 0x2580);
    if (n == 0)
        return bar(0, 4, 0xFF);
    if (n <= 8) // lower eighths, up to the full block
        return bar(8 - n, 8, 0xFF);
    if (n <= 0x0F) // left eighths, from seven down to one
        return bar(0, 8, std::uint8_t(0xFF << (n - 8)));
    switch (n) {
    case 0x10: return bar(0, 8, 0x0F);
    case 0x11: return shade(0x88, 0x22);
    case 0x12: return shade(0xAA, 0x55);
    case 0x13: return shade(0xEE, 0xBB);
    case 0x14: return bar(0, 1, 0xFF);
    case 0x15: return bar(0, 8, 0x01);
    default: break;
    }
    constexpr int quadrantSets[] = {4, 8, 1, 1 | 4 | 8, 1 | 8, 1 | 2 | 4, 1 | 2 | 8, 2, 2 | 4, 2 | 4 | 8};
    return quadrants(quadrantSets[n - 0x16]);
}

/// The glyph that the console draws itself; none when the system's font decides.
constexpr std::optional<Glyph> drawnGlyph(char32_t codePoint) {
    switch (codePoint) {
    case U'A': return letterA;
    case U'#': return numberSign;
    case U'?': return notDefined;
    case 0x2500: return lightHorizontal;
    case 0x23CE: return returnSymbol;
    case 0x23CF: return ejectSymbol;
    case 0x3000: return blank;
    case 0x2310: return reversedNotSign;
    case 0x221E: return infinity;
    case 0x2229: return intersection;
    case 0x2261: return identicalTo;
    default: break;
    }
    if (codePoint >= 0x2580 && codePoint < 0x25A0)
        return blockElement(codePoint);
    return std::nullopt;
}

} // namespace textmode::glyphs
