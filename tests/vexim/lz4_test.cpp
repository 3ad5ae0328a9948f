/*
 * Checks decodeLZ4Block against blocks made by the LZ4 library and a few written by hand. The
 * output span sets the expected size: decoding succeeds once it is exactly full and fails if the
 * block ends or overruns first.
 */
#include "vexim/codecs/lz4.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <random>

namespace vexim {
namespace {

using ByteVector = std::vector<std::uint8_t>;

/// Literals and matches of all lengths, some of which overlap themselves.
ByteVector repetitiveBytes(std::size_t size) {
    // The size is also the seed, so a given size yields the same bytes on every call.
    std::minstd_rand random(size);
    ByteVector bytes;
    while (bytes.size() < size) {
        // About half the rounds get distance 0 and add random literals; the others copy from that
        // far back. Runs last 1 to 1024 bytes, so a copy longer than its distance reads bytes it
        // has just written.
        const std::size_t distance = bytes.empty() ? 0 : random() % 2 * (1 + random() % bytes.size());
        for (int length = 1 + random() % (1 << random() % 11); length > 0; --length)
            bytes.push_back(distance ? bytes[bytes.size() - distance] : std::uint8_t(random()));
    }
    // The last run may overshoot the size.
    bytes.resize(size);
    return bytes;
}

ByteVector operator+(ByteVector front, const ByteVector& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

ByteVector compressed(const ByteVector& bytes) {
    std::vector<char> block(LZ4_compressBound(int(bytes.size())));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(bytes.data()), block.data(),
                                          int(bytes.size()), int(block.size()));
    return {block.begin(), block.begin() + size};
}

TEST(PortableLZ4, ExpandsWhatTheLibraryCompressesToThatSizeOnly) {
    // In LZ4 a literal run of 15 is the first to need an extra length byte, and one of 270 = 15 +
    // 255 the first to need two.
    for (const std::size_t size : {1, 13, 15, 270, 5000, 200'000}) {
        const ByteVector original = repetitiveBytes(size), block = compressed(original);
        ByteVector output(size), shorter(size - 1), longer(size + 1);
        EXPECT_TRUE(decodeLZ4Block(block, output));
        EXPECT_TRUE(output == original) << size;
        // One byte short, the last literal run overruns the output; an empty output is full at once.
        EXPECT_EQ(decodeLZ4Block(block, shorter), shorter.empty()) << size;
        EXPECT_FALSE(decodeLZ4Block(block, longer)) << size;
    }
}

TEST(PortableLZ4, StopsOnceTheOutputIsFull) {
    const ByteVector original = repetitiveBytes(5000), block = compressed(original);
    for (const ByteVector& trailing : {ByteVector{0}, ByteVector{0xF0, 0xFF}, ByteVector(300, 0x1F)}) {
        ByteVector output(original.size());
        EXPECT_TRUE(decodeLZ4Block(block + trailing, output)) << trailing.size();
        EXPECT_TRUE(output == original) << trailing.size();
    }
    // A block may end on a match, without the empty literal run that an encoder would add.
    ByteVector output(5);
    // Token 0x10 means one literal and a match of the minimum length 4; distance 1 repeats the
    // 'a', giving 1 + 4 = 5 bytes.
    EXPECT_TRUE(decodeLZ4Block(ByteVector{0x10, 'a', 1, 0}, output));
    EXPECT_EQ(output, ByteVector(5, 'a'));
}

TEST(PortableLZ4, RefusesBrokenBlocks) {
    ByteVector output(3000);
    const ByteVector block = compressed(repetitiveBytes(output.size()));
    // Each proper prefix, the empty one included, leaves the output short.
    for (auto end = block.begin(); end != block.end(); ++end)
        ASSERT_FALSE(decodeLZ4Block(ByteVector(block.begin(), end), output));

    output.resize(5);
    // With one byte written, distance 2 points before the start of the output, and 0 is never
    // valid.
    for (const std::uint8_t distance : {0, 1, 2})
        EXPECT_EQ(decodeLZ4Block(ByteVector{0x10, 'a', distance, 0, 0}, output), distance == 1);
}

} // namespace
} // namespace vexim
