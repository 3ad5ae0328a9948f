#pragma once

// Reading a console's grid back as text.

#include "textmode/console.h"

#include <string>

namespace textmode::test {

inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

/// The characters of `row` from `column`, `count` of them (all to the right edge by default).
inline std::string rowText(const TM_Console& console, int row, int column = 0, int count = -1) {
    std::string text;
    const int end = count < 0 ? console.columns() : column + count;
    for (int x = column; x < end; ++x)
        appendUtf8(text, console.cell(x, row).codePoint);
    return text;
}

inline int fgAt(const TM_Console& console, int column, int row) {
    return console.cell(column, row).color & 15;
}
inline int bgAt(const TM_Console& console, int column, int row) {
    return console.cell(column, row).color >> 4;
}

} // namespace textmode::test
