#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wrenvm {

enum class TokenKind : std::uint8_t {
    symbol, ///< a keyword, an operator or punctuation, told apart by its text
    name,
    field,
    staticField,
    number,
    string,
    interpolation, ///< a string up to "%("; an expression, a ")" and the rest of the string follow
    newline,
    end,
    error,
};

struct Token {
    TokenKind kind;
    std::string_view text;
    int line;
    double number = 0;
    std::string content{}; ///< of a string, with its escapes resolved; or the message of an error

    bool is(std::string_view symbol) const { return kind == TokenKind::symbol && text == symbol; }
};

/// Splits `source` into tokens that refer to it. The last one is `end`; the first error, if any, comes just
/// before. A run of line breaks is one `newline`, and none at all before a line that starts with a dot.
std::vector<Token> tokenize(std::string_view source, bool acceptSemicolons);

} // namespace wrenvm
