#pragma once

#include "zarvo/core/binary.h"

namespace vexim {

/// Reads bits, the most significant of each byte first. Past the end every bit is 1.
class BitReader {
public:
    explicit BitReader(zarvo::Bytes bytes) : bytes_(bytes) {}

    bool hasBits(std::size_t count = 1) const { return position_ + count <= 8 * bytes_.size(); }

    /// The next 1 to 24 bits, which stay unread.
    int peek(int count) const { return int(window() << position_ % 8 >> (32 - count)); }

    void skip(int count) { position_ += count; }

    int read(int count) {
        const int bits = peek(count);
        skip(count);
        return bits;
    }

    /// A field in two's complement.
    int readSigned(int count) { return read(count) << (32 - count) >> (32 - count); }

private:
    std::uint32_t window() const {
        const std::size_t first = position_ / 8;
        if (first + 4 <= bytes_.size()) [[likely]] {
            const std::uint8_t* at = bytes_.data() + first;
            return std::uint32_t(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3];
        }
        std::uint32_t bits = 0;
        for (std::size_t i = first; i < first + 4; ++i)
            bits = bits << 8 | (i < bytes_.size() ? bytes_[i] : 0xFF);
        return bits;
    }

    zarvo::Bytes bytes_;
    std::size_t position_ = 0;
};

} // namespace vexim
