#pragma once

// Console screens in the REXPaint layout: layers of character cells, each a code page 437 character with
// a foreground and a background colour, stored gzip-compressed.

#include "artwork/encode/encode.h"

#include <array>
#include <cstdint>
#include <vector>

namespace artwork::console {

struct Rgb {
    std::uint8_t r, g, b;
};

/// REXPaint's mark for a cell that lets the layer below show.
inline constexpr Rgb transparent{255, 0, 255};

struct XPCell {
    std::uint8_t code = ' ';
    Rgb fg{0, 0, 0};
    Rgb bg = transparent;
};

class XPLayer {
public:
    static constexpr int width = 32, height = 20;

    XPCell& at(int x, int y) { return cells_[x * height + y]; }
    const XPCell& at(int x, int y) const { return cells_[x * height + y]; }
    bool inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

private:
    std::array<XPCell, width * height> cells_{};
};

/// The image, in a gzip member with a plain 10-byte header.
EncodedFile encodeXP(const std::vector<XPLayer>& layers);

std::vector<XPLayer> drawBootScreenA();
std::vector<XPLayer> drawBootScreenB();
std::vector<XPLayer> drawMenuScreenA();
std::vector<XPLayer> drawMenuScreenB();

} // namespace artwork::console
