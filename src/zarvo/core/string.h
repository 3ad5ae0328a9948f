#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace zarvo {

enum class NumberMode {
    integer, ///< decimal or 0x digits, limited to the 32-bit range
    floating ///< also fractions, exponents, "inf" and "nan"
};

struct ParsedNumber {
    double value;
    std::size_t end; ///< the position after the last character used
};

/// Reads the number at the start of `text`, whatever locale the host has set. It cannot fail: text
/// that starts with no number reads as 0.
ParsedNumber parseNumberLiteral(std::string_view text, NumberMode mode);

/// Fills a fixed-size field: as much of `text` as leaves room for a terminating zero, then zeros.
void copyText(std::span<char> field, std::string_view text);

constexpr char toLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

/// Only ASCII letters have a case here.
bool containsIgnoringCase(std::string_view text, std::string_view part);

} // namespace zarvo
