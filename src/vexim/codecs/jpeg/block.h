#pragma once

#include <array>
#include <cstdint>

namespace vexim::jpeg {

inline constexpr int blockSide = 8;
inline constexpr int blockLength = blockSide * blockSide;

/// A block's values in the order of the stream, from low frequencies to high.
using ZigZagBlock = std::array<std::int16_t, blockLength>;

/// Where each zig-zag position goes in `Block::coefficients`.
inline constexpr auto g_ZAG = [] {
    std::array<std::uint8_t, blockLength> indices{};
    auto next = indices.begin();
    for (int diagonal = 0; diagonal < 2 * blockSide - 1; ++diagonal) {
        for (int step = 0; step <= diagonal; ++step) {
            const int column = diagonal % 2 == 0 ? step : diagonal - step;
            const int row = diagonal - column;
            if (column < blockSide && row < blockSide)
                *next++ = std::uint8_t(column * blockSide + row);
        }
    }
    return indices;
}();

/// The dequantised frequencies of 8 x 8 samples.
struct Block {
    /// Column by column, so that a vector holds one horizontal frequency of all eight rows.
    alignas(16) std::array<std::int16_t, blockLength> coefficients{};

    /// The zig-zag positions from here on are zero.
    int end = 1;

    /// Dequantises `value`. Positions must be set in rising order.
    void set(int position, int value, const ZigZagBlock& quantisation) {
        coefficients[g_ZAG[position]] = std::int16_t(value * quantisation[position]);
        end = position + 1;
    }
};

} // namespace vexim::jpeg
