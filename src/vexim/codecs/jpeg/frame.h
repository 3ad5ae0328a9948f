#pragma once

// The geometry of a picture: components, made of blocks, grouped into minimum coded units (MCUs).

#include "vexim/codecs/jpeg/block.h"

#include <span>

namespace vexim::jpeg {

/// The most components that a header may list. One (grey) or three (Y, Cb, Cr) can be decoded.
inline constexpr int maxComponents = 4;

constexpr int divideRoundingUp(int dividend, int divisor) {
    return (dividend + divisor - 1) / divisor;
}

struct Component {
    int id = 0;
    int blocksAcross = 0, blocksDown = 0; ///< in each MCU: the sampling factors
    int quantisationId = 0;
};

/// Only the first component may have more than one block in an MCU, and at most 2 x 2.
struct Frame {
    bool progressive = false;
    int width = 0, height = 0;
    int componentCount = 0;
    std::array<Component, maxComponents> components{};

    int mcuWidth() const { return components[0].blocksAcross * blockSide; }
    int mcuHeight() const { return components[0].blocksDown * blockSide; }
    int mcusPerRow() const { return divideRoundingUp(width, mcuWidth()); }
    int mcusPerColumn() const { return divideRoundingUp(height, mcuHeight()); }
};

/// One pass over some of the frame's components.
struct Scan {
    int componentCount = 0;
    std::array<int, maxComponents> components{};         ///< indices into the frame's, each at most once
    std::array<int, maxComponents> dcSlots{}, acSlots{}; ///< Huffman tables, by the frame's index
    int spectralStart = 0, spectralEnd = 0;              ///< zig-zag positions, both included
    int successiveHigh = 0, successiveLow = 0;           ///< the lowest bit sent before, and now

    std::span<const int> componentList() const { return std::span(components).first(componentCount); }
};

/// A block's place among those of its component.
struct BlockPosition {
    int component, x, y;
};

/// The order in which a scan visits blocks.
struct McuLayout {
    struct Slot {
        BlockPosition first; ///< in the top left MCU
        int stepX, stepY;    ///< from one MCU to the next

        BlockPosition in(int mcuX, int mcuY) const {
            return {first.component, first.x + mcuX * stepX, first.y + mcuY * stepY};
        }
    };

    int mcusPerRow = 0, mcusPerColumn = 0;
    int blocksPerMcu = 0;
    std::array<Slot, 6> slots{};

    std::span<const Slot> blocks() const { return std::span(slots).first(blocksPerMcu); }
};

/// The layout of a scan over `components`, which are distinct indices into the frame's.
McuLayout calc_mcu_block_order(const Frame& frame, std::span<const int> components);

} // namespace vexim::jpeg
