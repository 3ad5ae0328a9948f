/*
 * Builds the lookup tables of a Huffman code from its counts, and decodes the codes too long for
 * direct lookup.
 */
#include "vexim/codecs/jpeg/huffman.h"

#include <algorithm>

namespace vexim::jpeg {

std::optional<huff_tables> huff_tables::make_huff_table(Bytes counts, Bytes symbols) {
    huff_tables table;
    std::ranges::copy(symbols, table.symbols_.begin());

    int code = 0, index = 0;
    for (int length = 1; length <= longestCode; ++length, code *= 2) {
        const int end = code + counts[length - 1];
        // Without this limit the fill below could run past the end of `shortCodes_`.
        if (end > 1 << length)
            return std::nullopt;
        table.ranges_[length] = {end, index - code};

        for (const int spareBits = lookupBits - length; code < end; ++code, ++index) {
            // A 3-bit code leaves 7 bits spare, so it fills 128 entries.
            if (spareBits >= 0)
                std::fill_n(&table.shortCodes_[code << spareBits], 1 << spareBits,
                            Code{symbols[index], std::uint8_t(length)});
        }
    }
    return table;
}

huff_tables::Code huff_tables::findLongCode(int nextBits) const {
    for (int length = lookupBits + 1; length <= longestCode; ++length) {
        const int code = nextBits >> (longestCode - length);
        // The shorter codes have been ruled out, so the upper end alone decides.
        if (code < ranges_[length].end)
            return {symbols_[code + ranges_[length].toSymbolIndex], std::uint8_t(length)};
    }
    return {0, longestCode};
}

} // namespace vexim::jpeg
