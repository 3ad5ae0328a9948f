#include "zarvo/fft/shuffle.h"

#include "zarvo/fft/complex.h"

#include <array>

namespace zarvo {
namespace {

constexpr int tileSide = 32;
constexpr int chunkSize = 32;

using Block = std::array<f32x4, 4>;
using Tile = std::array<float, tileSide * tileSide>;
using Chunk = std::array<float, chunkSize>;

int reverseBits(int value, int bits) {
    int reversed = 0;
    for (int i = 0; i < bits; ++i)
        reversed |= (value >> i & 1) << (bits - 1 - i);
    return reversed;
}

// Taking the quarters in bit-reversed order, in and out, makes the reversal of a block a transposition.
[[gnu::always_inline]] inline Block loadTransposed(const float* data, int quarter) {
    return transposeLanes(loadLanes<f32x4>(data), loadLanes<f32x4>(data + 2 * quarter),
                          loadLanes<f32x4>(data + quarter), loadLanes<f32x4>(data + 3 * quarter));
}

[[gnu::always_inline]] inline void storeBlock(float* data, int quarter, const Block& block) {
    storeLanes(data, block[0]);
    storeLanes(data + 2 * quarter, block[1]);
    storeLanes(data + quarter, block[2]);
    storeLanes(data + 3 * quarter, block[3]);
}

void copyTile(float* to, int toPitch, const float* from, int fromPitch) {
    for (int row = 0; row < tileSide; ++row)
        std::memcpy(to + row * toPitch, from + row * fromPitch, tileSide * sizeof(float));
}

/// Where the forward `interleave` sends a chunk.
int destinationOf(int chunk, int chunks) {
    return chunk / 2 + chunk % 2 * (chunks / 2);
}

/// Where the inverse sends it.
int originOf(int chunk, int chunks) {
    return 2 * chunk < chunks ? 2 * chunk : 2 * chunk - chunks + 1;
}

void permuteChunks(float* data, std::span<const bool> leaders, FFTDirection direction) {
    const auto chunks = static_cast<int>(leaders.size());
    const auto sourceOf = [=](int chunk) {
        return direction == FFTDirection::forward ? originOf(chunk, chunks) : destinationOf(chunk, chunks);
    };
    for (int leader = 1; leader < chunks; ++leader) {
        if (!leaders[leader])
            continue;
        Chunk first;
        std::memcpy(&first, data + leader * chunkSize, sizeof first);
        int hole = leader;
        for (int source = sourceOf(hole); source != leader; hole = source, source = sourceOf(hole))
            std::memcpy(data + hole * chunkSize, data + source * chunkSize, sizeof first);
        std::memcpy(data + hole * chunkSize, &first, sizeof first);
    }
}

/// `interleave` within every run of `size` floats.
template <int size>
void interleave_tiny(std::span<float> data, FFTDirection direction) {
    for (float* run = data.data(); run != data.data() + data.size(); run += size) {
        Complex pairs[size / 2];
        const SplitComplex halves{run, run + size / 2};
        if (direction == FFTDirection::forward) {
            std::memcpy(pairs, run, sizeof pairs);
#pragma GCC unroll 8
            for (int i = 0; i < size / 2; i += 4)
                halves.store(i, loadComplex(pairs + i));
        } else {
#pragma GCC unroll 8
            for (int i = 0; i < size / 2; i += 4)
                storeComplex(pairs + i, halves.load(i));
            std::memcpy(run, pairs, sizeof pairs);
        }
    }
}

} // namespace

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
        const Block fromA = loadTransposed(data + a, quarter);
        const Block fromB = loadTransposed(data + b, quarter);
        storeBlock(data + a, quarter, fromB);
        storeBlock(data + b, quarter, fromA);
    }
}

void bit_reverse_large(float* data, int log2Size, const BitReversalTable& tileTable) {
    const int bits = log2Size - log2TileSize;
    const int pitch = tileSide << bits;
    const auto fetchReversed = [&](Tile& tile, int index) {
        copyTile(tile.data(), tileSide, data + index * tileSide, pitch);
        bit_reverse_small_two(tile.data(), tileTable);
    };
    alignas(64) Tile fromA, fromB;
    for (int a = 0; a < 1 << bits; ++a) {
        const int b = reverseBits(a, bits);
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

Vec<bool> interleave_table(int log2n) {
    const int chunks = (1 << log2n) / chunkSize;
    Vec<bool> leaders;
    leaders.assign(chunks > 2 ? chunks : 0, true);
    for (int leader = 1; leader < std::ssize(leaders); ++leader)
        if (leaders[leader])
            for (int c = destinationOf(leader, chunks); c != leader; c = destinationOf(c, chunks))
                leaders[c] = false;
    return leaders;
}

void interleave(std::span<float> data, std::span<const bool> itable, FFTDirection direction) {
    switch (data.size()) {
    case 2: return;
    case 4: return std::swap(data[1], data[2]);
    case 8: return interleave_tiny<8>(data, direction);
    case 16: return interleave_tiny<16>(data, direction);
    case 32: return interleave_tiny<32>(data, direction);
    }
    if (direction == FFTDirection::inverse)
        permuteChunks(data.data(), itable, direction);
    interleave_tiny<2 * chunkSize>(data, direction);
    if (direction == FFTDirection::forward)
        permuteChunks(data.data(), itable, direction);
}

} // namespace zarvo
