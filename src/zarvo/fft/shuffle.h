#pragma once

// The in-place permutations of the transforms. Only the table builders allocate.

#include "zarvo/core/vec.h"
#include "zarvo/fft/complex.h"

#include <array>
#include <span>

namespace zarvo {

/// Which 4 x 4 blocks trade places in a bit reversal. A block is four floats from each quarter of the
/// array, and is named by its offset in the first.
struct BitReversalTable {
    struct Pair {
        int a, b;
    };

    BitReversalTable() = default;
    /// For an array of 2^log2Size floats, 16 or more.
    explicit BitReversalTable(int log2Size);

    int quarter = 0;
    /// First the blocks that stay in place, each paired with itself, then the blocks that trade places,
    /// each list from the highest block down.
    Vec<Pair> pairs;
};

using ReversedBlock = std::array<f32x4, 4>;

/// What the bit reversal brings from the block at `data` to the same offset in each quarter, in the
/// order of the quarters. Taking the quarters in bit-reversed order makes it a transposition.
[[gnu::always_inline]] inline ReversedBlock reversedBlock(const float* data, int quarter) {
    const auto rows = transposeLanes(loadLanes<f32x4>(data), loadLanes<f32x4>(data + 2 * quarter),
                                     loadLanes<f32x4>(data + quarter), loadLanes<f32x4>(data + 3 * quarter));
    return {rows[0], rows[2], rows[1], rows[3]};
}

/// Moves every element to the bit reversal of its index.
void bit_reverse_small_two(float* data, const BitReversalTable& table);

/// Arrays too large for the cache are reversed in tiles of 32 x 32 floats.
inline constexpr int log2TileSize = 10;

/// `tileTable` is the table for `log2TileSize`.
void bit_reverse_large(float* data, int log2Size, const BitReversalTable& tileTable);

/// Gathers the even samples of `signal` into `to.re` and the odd ones into `to.im`, `half` of each.
void deinterleave(const float* signal, SplitComplex to, int half);

/// Puts `from` back in alternating order, as many samples as `signal` holds.
void interleave(SplitComplex from, std::span<float> signal);

} // namespace zarvo
