#pragma once

#include "vexim/codecs/jpeg/bitreader.h"

#include <array>
#include <optional>

namespace vexim::jpeg {

/// One Huffman code, arranged for decoding.
class huff_tables {
public:
    static constexpr int longestCode = 16;

    /// `counts` holds the number of codes of each length from 1 to 16, and `symbols` (at most 255) what
    /// they stand for. Nothing when there are more codes of some length than fit.
    static std::optional<huff_tables> make_huff_table(Bytes counts, Bytes symbols);

    /// The next symbol. Leaves at least 16 bits in hand for the value that follows it.
    /// Bits that are no code, like the ones past the end of the data, are symbol 0: "nothing more here".
    int huff_decode(BitReader& bits) const {
        bits.refill();
        Code code = shortCodes_[std::size_t(bits.peek(lookupBits))];
        if (code.length == 0) [[unlikely]]
            code = findLongCode(bits.peek(longestCode));
        bits.skip(code.length);
        return code.symbol;
    }

private:
    static constexpr int lookupBits = 10;

    struct Code {
        std::uint8_t symbol = 0;
        std::uint8_t length = 0;
    };

    /// The codes of one length are consecutive numbers, all above the shorter ones' (T.81, annex C).
    struct CodeRange {
        int end = 0;
        int toSymbolIndex = 0;
    };

    Code findLongCode(int nextBits) const;

    std::array<Code, 1 << lookupBits> shortCodes_{}; // indexed by the next bits
    std::array<CodeRange, longestCode + 1> ranges_{};
    std::array<std::uint8_t, 255> symbols_{};
};

} // namespace vexim::jpeg
