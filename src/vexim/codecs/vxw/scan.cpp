#include "vexim/codecs/vxw/scan.h"

#include <cstdlib>

namespace vexim {
namespace {

struct Positions {
    int width, height;
    std::size_t stride;
    std::uint32_t* next;

    void add(int x, int y) { *next++ = std::uint32_t(y * stride + x); }
};

void VXW_scan_raster(Positions out) {
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.add(x, y);
}

int divideRoundingUp(int size, int part) {
    return (size + part - 1) / part;
}

/// Searches outwards from `nominal`, to either side in turn, for a part of `size` that `fits`.
template <class Fits>
int findPartSize(int size, int nominal, int unit, Fits fits) {
    int part = std::min(nominal, size);
    for (int attempt = 1; !fits(part); ++attempt) {
        part += (attempt % 2 ? attempt : -attempt) * unit;
        part = part == 0 ? 1 : part < 0 || part > size ? size : part;
    }
    return part;
}

/// Winds through narrow blocks inside bands. With an odd number of blocks and of rows, each step goes
/// to a neighbour.
void VXW_scan_snake(Positions out) {
    constexpr int nominalBlockWidth = 4, nominalBandHeight = 15;
    const int blockWidth = findPartSize(out.width, nominalBlockWidth, 1,
                                        [&](int part) { return divideRoundingUp(out.width, part) % 2 == 1; });
    const int bandHeight = findPartSize(out.height, nominalBandHeight, 2, [&](int part) {
        return out.height % part == 0 || out.height % part % 2 == 1;
    });
    // The i-th of `count`, which an odd `turn` counts from the far end.
    const auto wind = [](int i, int count, int turn) { return turn % 2 ? count - 1 - i : i; };

    const int blocks = divideRoundingUp(out.width, blockWidth);
    for (int band = 0, top = 0; top < out.height; ++band, top += bandHeight) {
        const int rows = std::min(bandHeight, out.height - top);
        for (int b = 0; b < blocks; ++b) {
            const int block = wind(b, blocks, band);
            const int left = block * blockWidth;
            const int columns = std::min(blockWidth, out.width - left);
            for (int r = 0; r < rows; ++r) {
                const int row = wind(r, rows, block);
                for (int c = 0; c < columns; ++c)
                    out.add(left + wind(c, columns, row + band), top + row);
            }
        }
    }
}

/// Packs the bits 0, 2, 4, ... together.
int evenBits(std::uint32_t bits) {
    bits &= 0x55555555;
    bits = (bits | bits >> 1) & 0x33333333;
    bits = (bits | bits >> 2) & 0x0F0F0F0F;
    bits = (bits | bits >> 4) & 0x00FF00FF;
    return int((bits | bits >> 8) & 0xFFFF);
}

/// A Z curve through each of the squares that cover the region.
void VXW_scan_morton(Positions out) {
    const int side = int(std::bit_ceil(unsigned(std::min(out.width, out.height))));
    const bool isWide = out.width > out.height;
    for (int corner = 0; corner < std::max(out.width, out.height); corner += side) {
        for (int i = 0; i < side * side; ++i) {
            const int x = evenBits(i) + (isWide ? corner : 0);
            const int y = evenBits(i >> 1) + (isWide ? 0 : corner);
            if (x < out.width && y < out.height)
                out.add(x, y);
        }
    }
}

/// A position, or a side of a rectangle that runs along one axis.
struct Step {
    int x, y;

    Step operator+(Step other) const { return {x + other.x, y + other.y}; }
    Step operator-(Step other) const { return {x - other.x, y - other.y}; }
    Step operator-() const { return {-x, -y}; }
    int length() const { return std::abs(x + y); }
    Step unit() const { return {(x > 0) - (x < 0), (y > 0) - (y < 0)}; }
    Step half() const { return {x / 2, y / 2}; }

    /// About half, and even where that is possible, which spares the curve diagonal steps.
    Step evenHalf() const { return half().length() % 2 && length() > 2 ? half() + unit() : half(); }
};

/// The Hilbert curve, generalised to any rectangle.
void VXW_scan_hilbert(Positions out) {
    struct Frame {
        Step corner, along, across;
    };
    // One frame waits for each halving of a side, and the sides have at most 16 bits.
    std::array<Frame, 40> stack;
    int depth = 0;
    const Step right = {out.width, 0}, down = {0, out.height};
    stack[depth++] = out.width >= out.height ? Frame{{}, right, down} : Frame{{}, down, right};

    while (depth > 0) {
        auto [corner, along, across] = stack[--depth];
        if (across.length() == 1 || along.length() == 1) {
            const Step line = across.length() == 1 ? along : across;
            for (int i = 0; i < line.length(); ++i, corner = corner + line.unit())
                out.add(corner.x, corner.y);
        } else if (2 * along.length() > 3 * across.length()) {
            const Step first = along.evenHalf();
            stack[depth++] = {corner + first, along - first, across};
            stack[depth++] = {corner, first, across};
        } else {
            const Step rise = across.evenHalf();
            const Step farCorner = corner + (along - along.unit()) + (rise - across.unit());
            stack[depth++] = {farCorner, -rise, -(along - along.half())};
            stack[depth++] = {corner + rise, along, across - rise};
            stack[depth++] = {corner, rise, along.half()};
        }
    }
}

} // namespace

void VXW_scan(VXWScanOrder order, const VXWRegion& region, std::uint32_t* offsets) {
    constexpr void (*scans[])(Positions) = {VXW_scan_raster, VXW_scan_snake, VXW_scan_morton,
                                            VXW_scan_hilbert};
    scans[int(order)]({region.width, region.height, region.stride, offsets});
}

} // namespace vexim
