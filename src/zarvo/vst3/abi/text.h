#pragma once

// Between our 8-bit texts and the interface's UTF-16.

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace zarvo::vst3 {

/// The size of a `String128`, terminator included.
constexpr std::size_t textCapacity = 128;

/// Fills a fixed-size field, a unit for each byte: as much as leaves room for a zero, then zeros.
inline void widen(std::span<char16_t> field, std::string_view text) {
    std::ranges::fill(field, u'\0');
    std::ranges::transform(text.substr(0, field.size() - 1), field.begin(),
                           [](unsigned char byte) { return char16_t(byte); });
}

/// The units of `text` before its terminator, or the first `limit` if that comes later.
inline std::u16string_view boundedText(const char16_t* text, std::size_t limit = textCapacity) {
    std::size_t length = 0;
    while (length < limit && text[length])
        ++length;
    return {text, length};
}

/// The low byte of each unit.
inline std::string narrow(const char16_t* text, std::size_t limit = textCapacity) {
    const std::u16string_view units = boundedText(text, limit);
    return {units.begin(), units.end()};
}

} // namespace zarvo::vst3
