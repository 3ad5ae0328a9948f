#pragma once

#include <cstdint>
#include <string_view>

namespace zarvo {

inline constexpr char32_t replacementCharacter = 0xFFFD;

/// Takes one code point off the front of `text`, which must not be empty. A malformed sequence gives
/// `replacementCharacter`, and never swallows the character that follows it.
constexpr char32_t popCodePoint(std::string_view& text) {
    const auto lead = std::uint8_t(text.front());
    text.remove_prefix(1);
    if (lead < 0x80)
        return lead;
    if (lead < 0xC0 || lead >= 0xF8)
        return replacementCharacter;

    const int continuations = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t codePoint = lead & (0x3F >> continuations);
    for (int i = 0; i < continuations; ++i) {
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return replacementCharacter;
        codePoint = codePoint << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }

    constexpr char32_t smallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    const bool isValid =
        codePoint >= smallestOfLength[continuations] && codePoint <= 0x10FFFF && !isSurrogate;
    return isValid ? codePoint : replacementCharacter;
}

} // namespace zarvo
