#pragma once

#include "vexim/codecs/jpeg/input.h"

namespace vexim::jpeg {

/// The bits of an entropy-coded segment, most significant first. It never consumes the marker that ends
/// the segment: from there on it yields ones.
class BitReader {
public:
    explicit BitReader(Input& input) : input_(input) {}

    /// Drops the bits in hand, for a fresh start after a marker.
    void reset() {
        bits_ = 0;
        held_ = 0;
    }

    /// Makes sure of 32 bits for `peek`, `skip` and `take`: the longest code and the value after it.
    void refill() {
        if (held_ < wordBits) {
            bits_ |= std::uint64_t(nextWord()) << (wordBits - held_);
            held_ += wordBits;
        }
    }

    /// `count` may be 0.
    int peek(int count) const { return int(bits_ >> 1 >> (63 - count)); }

    void skip(int count) {
        bits_ <<= count;
        held_ -= count;
    }

    int take(int count) {
        const int value = peek(count);
        skip(count);
        return value;
    }

    /// A coefficient of `size` bits; those that begin with a 0 are negative (T.81, F.2.2.1).
    int takeSigned(int size) {
        const int negative = peek(1) - 1; // a mask, since the sign is a coin toss to the branch predictor
        return take(size) + (negative & (1 - (1 << size)));
    }

    /// One bit, with no need to `refill` first.
    bool readBit() {
        refill();
        return take(1) != 0;
    }

private:
    static constexpr int wordBits = 32;

    std::uint32_t nextWord();
    std::uint32_t nextWordByOctets();
    std::uint8_t get_octet();

    Input& input_;
    std::uint64_t bits_ = 0; // from the top down
    int held_ = 0;
};

inline std::uint32_t BitReader::nextWord() {
    if (const Bytes ahead = input_.lookAhead(4); ahead.size() >= 4) {
        const auto word = std::uint32_t(ahead[0]) << 24 | ahead[1] << 16 | ahead[2] << 8 | ahead[3];
        const bool holdsPrefix = ((word & 0x7F7F7F7F) + 0x01010101) & word & 0x80808080;
        if (!holdsPrefix) {
            input_.skip(4);
            return word;
        }
    }
    return nextWordByOctets();
}

} // namespace vexim::jpeg
