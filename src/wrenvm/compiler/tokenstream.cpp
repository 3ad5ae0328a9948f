/*
 * Hands the lexer's tokens to the parser with one token of lookahead, and keeps the first error.
 * Matching and expecting both move on through next(), which copies the upcoming token to the
 * previous one and then reads another. An error, from the lexer or the parser, replaces the
 * upcoming token with the end, and from then on the lexer is not read again.
 */
#include "wrenvm/compiler/tokenstream.h"

namespace wrenvm {

namespace {

constexpr std::size_t maxQuotedLength = 64;

std::string describe(const Token& token) {
    switch (token.kind) {
    case TokenKind::newline: return "newline";
    case TokenKind::end: return "end of file";
    default: break;
    }
    std::string quoted = "'";
    quoted += token.text.substr(0, maxQuotedLength);
    return quoted + (token.text.size() > maxQuotedLength ? "...'" : "'");
}

} // namespace

TokenStream::TokenStream(std::string_view source, bool acceptSemicolons)
    : lexer_(source, acceptSemicolons), upcoming_(lexer_.next()) {
    stopAtLexerError();
}

const Token& TokenStream::next() {
    previous_ = upcoming_;
    if (!atEnd())
        upcoming_ = lexer_.next();
    stopAtLexerError();
    return previous();
}

bool TokenStream::match(std::string_view symbol) {
    const bool matches = peek().is(symbol);
    if (matches)
        next();
    return matches;
}

bool TokenStream::match(TokenKind kind) {
    const bool matches = peek().kind == kind;
    if (matches)
        next();
    return matches;
}

const Token& TokenStream::expect(std::string_view symbol, std::string_view message) {
    // The token is passed even when it is the wrong one, so that the error is placed at it.
    if (!next().is(symbol))
        fail(message);
    return previous();
}

const Token& TokenStream::expect(TokenKind kind, std::string_view message) {
    if (next().kind != kind)
        fail(message);
    return previous();
}

void TokenStream::failAt(const Token& token, std::initializer_list<std::string_view> messagePieces) {
    std::string message = "Error at " + describe(token) + ": ";
    for (const std::string_view piece : messagePieces)
        message += piece;
    stop(token.line, std::move(message));
}

void TokenStream::stopAtLexerError() {
    if (peek().kind == TokenKind::error)
        stop(peek().line, std::string("Error: ").append(peek().content));
}

void TokenStream::stop(int line, std::string message) {
    if (!error_)
        error_ = {line, std::move(message)};
    // This also overwrites a lexer's error token, so stopAtLexerError() does not meet it again.
    upcoming_ = {TokenKind::end, line};
}

} // namespace wrenvm
