#pragma once

#include "wrenvm/compiler/lexer.h"

#include <initializer_list>
#include <optional>

namespace wrenvm {

struct CompileError {
    int line;
    std::string message;
};

/// The parser's place among the tokens, and the first error met there.
/// After an error the stream is at its end, so that the parser winds down without having to check.
class TokenStream {
public:
    TokenStream(std::string_view source, bool acceptSemicolons);

    /// The tokens that these and `expect` refer to change as the stream moves on: copy one to keep it.
    const Token& peek() const { return upcoming_; }
    const Token& previous() const { return previous_; }
    const Token& next();
    bool atEnd() const { return peek().kind == TokenKind::end; }

    /// Moves past the next token if it is the given one.
    bool match(std::string_view symbol);
    bool match(TokenKind kind);
    void skipNewline() { match(TokenKind::newline); }

    /// Moves past the next token, and fails with `message` if it is not the given one.
    const Token& expect(std::string_view symbol, std::string_view message);
    const Token& expect(TokenKind kind, std::string_view message);

    /// Records an error at the token last passed.
    void fail(std::string_view message) { failAt(previous(), {message}); }
    void failAt(const Token& token, std::initializer_list<std::string_view> messagePieces);
    const std::optional<CompileError>& error() const { return error_; }

private:
    void stopAtLexerError();
    void stop(int line, std::string message);

    Lexer lexer_;
    Token previous_{TokenKind::newline, 1};
    Token upcoming_;
    std::optional<CompileError> error_;
};

} // namespace wrenvm
