#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

/// Writes bits, the most significant of each byte first. The rest of the last byte is ones.
class BitWriter {
public:
    /// The low `count` bits of `value`.
    void write(std::uint32_t value, int count) {
        while (count-- > 0) {
            if (freeBits_ == 0) {
                bytes_.push_back(0xFF);
                freeBits_ = 8;
            }
            bytes_.back() ^= (~value >> count & 1) << --freeBits_;
        }
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    int freeBits_ = 0;
};

} // namespace artwork
