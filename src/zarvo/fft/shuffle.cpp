/*
 * Permutes floats within their own array by swapping blocks whose positions are each other's bit
 * reversal. The table constructor lists those swaps once, and the small routine carries them out
 * with four-lane transpositions. Large arrays go through the same routine tile by tile, in local
 * buffers that are written back at the reversed tile position. The last two functions convert
 * between alternating samples and split real and imaginary arrays.
 */
#include "zarvo/fft/shuffle.h"

#include "zarvo/fft/complex.h"

#include <array>

namespace zarvo {
namespace {

constexpr int tileSide = 32;
constexpr int lanes = laneCount<f32x4>;

using Tile = std::array<float, tileSide * tileSide>;

// With no bits the result is 0, so an array of 16 floats has the single block 0, paired with
// itself.
int reverseBits(int value, int bits) {
    int reversed = 0;
    for (int i = 0; i < bits; ++i)
        reversed |= (value >> i & 1) << (bits - 1 - i);
    return reversed;
}

[[gnu::always_inline]] inline void storeBlock(float* data, int quarter, const ReversedBlock& block) {
    for (int k = 0; k < 4; ++k)
        storeLanes(data + k * quarter, block[k]);
}

void copyTile(float* to, int toPitch, const float* from, int fromPitch) {
    for (int row = 0; row < tileSide; ++row)
        std::memcpy(to + row * toPitch, from + row * fromPitch, tileSide * sizeof(float));
}

} // namespace

// The top two index bits choose the quarter and the lowest two the place within a block, and
// `reversedBlock` exchanges these. That leaves the middle bits, the block number, to reverse here.
// For 64 floats, blocks 0 and 3 stay, giving (0, 0) and (12, 12), while 2 and 1 trade places,
// giving (8, 4).
BitReversalTable::BitReversalTable(int log2Size) : quarter(1 << (log2Size - 2)) {
    const int bits = log2Size - 4;
    for (int block = (1 << bits) - 1; block >= 0; --block)
        if (reverseBits(block, bits) == block)
            pairs.pushBack({4 * block, 4 * block});
    for (int block = (1 << bits) - 1; block >= 0; --block)
        if (const int partner = reverseBits(block, bits); partner < block)
            pairs.pushBack({4 * block, 4 * partner});
}

void bit_reverse_small_two(float* data, const BitReversalTable& table) {
    const int quarter = table.quarter;
    for (const auto [a, b] : table.pairs) {
        // Both blocks are read before either is written, or a swap would lose one. A block paired
        // with itself is just stored twice.
        const ReversedBlock fromA = reversedBlock(data + a, quarter);
        const ReversedBlock fromB = reversedBlock(data + b, quarter);
        storeBlock(data + a, quarter, fromB);
        storeBlock(data + b, quarter, fromA);
    }
}

void bit_reverse_large(float* data, int log2Size, const BitReversalTable& tileTable) {
    const int bits = log2Size - log2TileSize;
    // The array is seen as 32 rows of `pitch` floats with the tiles side by side. 2^14 floats make
    // 16 tiles in rows of 512, and tile 1 trades places with tile 8.
    const int pitch = tileSide << bits;
    const auto fetchReversed = [&](Tile& tile, int index) {
        copyTile(tile.data(), tileSide, data + index * tileSide, pitch);
        bit_reverse_small_two(tile.data(), tileTable);
    };
    alignas(64) Tile fromA, fromB;
    for (int a = 0; a < 1 << bits; ++a) {
        const int b = reverseBits(a, bits);
        // The pair is handled when `a` reaches its higher tile; going on here would swap it back.
        if (b > a)
            continue;
        fetchReversed(fromA, a);
        if (b != a) {
            fetchReversed(fromB, b);
            copyTile(data + a * tileSide, pitch, fromB.data(), tileSide);
        }
        copyTile(data + b * tileSide, pitch, fromA.data(), tileSide);
    }
}

void deinterleave(const float* signal, SplitComplex to, int half) {
    int i = 0;
    for (; i + lanes <= half; i += lanes) {
        const auto low = loadLanes<f32x4>(signal + 2 * i), high = loadLanes<f32x4>(signal + 2 * i + lanes);
        to.store(i, Complex4{evenLanes(low, high), oddLanes(low, high)});
    }
    for (; i < half; ++i)
        to.set(i, {signal[2 * i], signal[2 * i + 1]});
}

void interleave(SplitComplex from, std::span<float> signal) {
    const auto size = static_cast<int>(signal.size());
    int i = 0;
    for (; 2 * (i + lanes) <= size; i += lanes) {
        const Complex4 z = from.load(i);
        storeLanes(&signal[2 * i], interleaveLow(z.re, z.im));
        storeLanes(&signal[2 * i + lanes], interleaveHigh(z.re, z.im));
    }
    // Takes what is left over, and stops after a real part when the size is odd: of 7 samples, the
    // last is `from.re[3]`.
    for (; 2 * i < size; ++i) {
        signal[2 * i] = from.re[i];
        if (2 * i + 1 < size)
            signal[2 * i + 1] = from.im[i];
    }
}

} // namespace zarvo
