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

/// `starts_with` for a prefix that is not empty. Most candidates fail on their first byte, without a call.
constexpr bool beginsWith(std::string_view text, std::string_view prefix) {
    return !text.empty() && text.front() == prefix.front() && text.starts_with(prefix);
}

struct Token {
    TokenKind kind;
    int line;
    std::string_view text;
    double number = 0;
    std::string content{}; ///< of a string, with its escapes resolved; or the message of an error

    bool is(std::string_view symbol) const {
        return kind == TokenKind::symbol && text.size() == symbol.size() && beginsWith(text, symbol);
    }
};

/// Splits `source` into tokens that refer to it. The last one is `end`; the first error, if any, comes just
/// before. A run of line breaks is one `newline`, and none at all before a line that starts with a dot.
std::vector<Token> tokenize(std::string_view source, bool acceptSemicolons);

} // namespace wrenvm
