#include "vexim/codecs/lz4.h"

#include <gtest/gtest.h>
#include <lz4.h>

#include <random>

namespace vexim {
namespace {

using ByteVector = std::vector<std::uint8_t>;

/// Literals and matches of all lengths, some of which overlap themselves.
ByteVector repetitiveBytes(std::size_t size) {
    std::minstd_rand random(size);
    ByteVector bytes;
    while (bytes.size() < size) {
        const std::size_t distance = bytes.empty() ? 0 : random() % 2 * (1 + random() % bytes.size());
        for (int length = 1 + random() % (1 << random() % 11); length > 0; --length)
            bytes.push_back(distance ? bytes[bytes.size() - distance] : std::uint8_t(random()));
    }
    bytes.resize(size);
    return bytes;
}

ByteVector compressed(const ByteVector& bytes) {
    std::vector<char> block(LZ4_compressBound(int(bytes.size())));
    const int size = LZ4_compress_default(reinterpret_cast<const char*>(bytes.data()), block.data(),
                                          int(bytes.size()), int(block.size()));
    return {block.begin(), block.begin() + size};
}

TEST(PortableLZ4, ExpandsWhatTheLibraryCompressesToThatSizeOnly) {
    for (const std::size_t size : {1, 13, 15, 270, 5000, 200'000}) {
        const ByteVector original = repetitiveBytes(size), block = compressed(original);
        ByteVector output(size), shorter(size - 1), longer(size + 1);
        EXPECT_TRUE(decompressLZ4(block, output));
        EXPECT_TRUE(output == original) << size;
        EXPECT_FALSE(decompressLZ4(block, shorter) || decompressLZ4(block, longer)) << size;
    }
}

TEST(PortableLZ4, RefusesBrokenBlocks) {
    ByteVector output(3000);
    const ByteVector block = compressed(repetitiveBytes(output.size()));
    for (auto end = block.begin(); end != block.end(); ++end)
        ASSERT_FALSE(decompressLZ4(ByteVector(block.begin(), end), output));

    output.resize(5);
    for (const std::uint8_t distance : {0, 1, 2})
        EXPECT_EQ(decompressLZ4(ByteVector{0x10, 'a', distance, 0, 0}, output), distance == 1);
}

} // namespace
} // namespace vexim
