#pragma once

#include <cstdint>
#include <deque>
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
    std::string_view text{};
    double number = 0;
    std::string_view content{}; ///< of a string, with its escapes resolved; or the message of an error

    bool is(std::string_view symbol) const {
        return kind == TokenKind::symbol && text.size() == symbol.size() && beginsWith(text, symbol);
    }
};

/// Splits a source text into tokens, which are good for as long as the text and the lexer live.
class Lexer {
public:
    Lexer(std::string_view source, bool acceptSemicolons);

    /// A run of line breaks is one `newline`, and none at all before a line that starts with a dot.
    /// After an `error` there is only `end`.
    Token next();

private:
    char peek(std::size_t ahead = 0) const;
    std::string_view advance(std::size_t count = 1);
    bool take(std::string_view text);
    void takeWhile(bool (*accepts)(char));
    void skipLine();
    std::string_view lexeme() const;
    bool follows(TokenKind kind) const;
    void add(TokenKind kind, std::string content = {}, double number = 0);
    void fail(std::string message);

    void readToken();
    void readNewline();
    void skipBlockComment();
    void readName();
    void readNumber();
    bool takeDecimal();
    void readSymbol();
    void rejectByte(char byte);
    void followInterpolation(char symbol);
    void readRawString();
    void readString();
    void openInterpolation(std::string text);
    std::string readEscape();
    char32_t readHexEscape(std::size_t digitCount, const std::string& kind);

    std::string_view rest_;
    std::string_view start_; ///< `rest_` as it was when the current token began
    bool acceptSemicolons_;
    int line_ = 1;
    std::vector<int> openParentheses_; ///< one count for each unfinished interpolation
    std::deque<Token> ready_;          ///< read, but not yet handed out
    std::deque<std::string> contents_;
};

} // namespace wrenvm
