#pragma once

// Numbers and code points as text. None of this depends on the locale, which a host is free to change.

#include <optional>
#include <string>
#include <string_view>

namespace wrenvm {

inline constexpr char32_t maxCodePoint = 0x10FFFF;

/// Up to 14 significant digits, or "nan", "infinity" and "-infinity".
std::string formatNumber(double number);

struct ParsedNumber {
    std::optional<double> value;
    bool isOutOfRange = false;
};

/// Reads the whole of `text` as an unsigned decimal number, or as a hexadecimal one after "0x".
ParsedNumber parseNumber(std::string_view text);

std::string encodeUtf8(char32_t codePoint);

constexpr bool isContinuationByte(char byte) {
    return (byte & 0xC0) == 0x80;
}

/// The UTF-8 sequence that `text` (not empty) starts with, or its first byte if no valid one does.
std::string_view firstCharacter(std::string_view text);

/// The code point that `text` (not empty) starts with, or -1.
int decodeUtf8(std::string_view text);

} // namespace wrenvm
