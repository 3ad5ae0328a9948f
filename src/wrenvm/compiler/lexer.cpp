/*
 * Turns source text into tokens on demand, consuming `rest_` from the front and queueing results
 * in `ready_`. Each call of next reads until a token can be handed out; blanks and comments add
 * none. A string with interpolation is split: the lexer returns to ordinary tokens after "%(" and
 * counts parentheses until the matching ")" resumes the string. A failure queues one error and
 * discards the remaining source, which ends all reading.
 */
#include "wrenvm/compiler/lexer.h"

#include "wrenvm/runtime/text.h"

#include <algorithm>
#include <charconv>

namespace wrenvm {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view keywords[] = {
    "as", "break", "class", "construct", "continue", "else",  "false", "for",  "foreign", "if",   "import",
    "in", "is",    "null",  "return",    "static",   "super", "this",  "true", "var",     "while"};
// Tried in this order, so "..." must precede "..", or it would be split into ".." and ".".
constexpr std::string_view longOperators[] = {"...", "..", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||"};
constexpr std::string_view shortOperators = "()[]{}:.,*/%+-<>|^&!~?=$";

constexpr std::string_view escapeLetters = "\"\\%0abefnrtv";
// Pairs with `escapeLetters` by position: "n" is at index 8 in both. The sv suffix keeps the zero
// byte from ending the text early.
constexpr std::string_view escapedBytes = "\"\\%\0\a\b\x1B\f\n\r\t\v"sv;
constexpr std::string_view rawQuotes = R"(""")";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t maxInterpolationDepth = 8;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isNamePart(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

/// The lines on which a raw string opens and closes are no part of it when they hold nothing else.
std::string_view trimRawString(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == text.npos)
        return text;
    const std::size_t begin = text[first] == '\n' ? first + 1 : 0;
    const std::size_t end = text[last] == '\n' ? last : text.size();
    return text.substr(begin, std::max(begin, end) - begin);
}

} // namespace

Lexer::Lexer(std::string_view source, bool acceptSemicolons)
    : rest_(source), acceptSemicolons_(acceptSemicolons) {
    // Has to go first, since "#!/" is recognized only at the very start of what remains.
    take(byteOrderMark);
    if (rest_.starts_with("#!/"))
        skipLine();
}

Token Lexer::next() {
    // Whether a line break counts depends on what comes after it.
    while (!rest_.empty() && (ready_.empty() || follows(TokenKind::newline)))
        readToken();
    if (ready_.empty())
        return {TokenKind::end, line_};
    const Token token = ready_.front();
    ready_.pop_front();
    return token;
}

char Lexer::peek(std::size_t ahead) const {
    return ahead < rest_.size() ? rest_[ahead] : '\0';
}

// A count beyond the end, npos included, takes all that is left; skipLine and readRawString rely
// on this. Source text is consumed through here to keep `line_` right.
std::string_view Lexer::advance(std::size_t count) {
    const std::string_view passed = rest_.substr(0, count);
    line_ += int(std::count(passed.begin(), passed.end(), '\n'));
    rest_.remove_prefix(passed.size());
    return passed;
}

// `text` must not be empty, because beginsWith looks at its first character.
bool Lexer::take(std::string_view text) {
    return beginsWith(rest_, text) && !advance(text.size()).empty();
}

void Lexer::takeWhile(bool (*accepts)(char)) {
    advance(std::find_if_not(rest_.begin(), rest_.end(), accepts) - rest_.begin());
}

// Leaves the line break itself unread, so that it still becomes a newline token.
void Lexer::skipLine() {
    advance(rest_.find('\n'));
}

std::string_view Lexer::lexeme() const {
    return start_.substr(0, start_.size() - rest_.size());
}

bool Lexer::follows(TokenKind kind) const {
    return !ready_.empty() && ready_.back().kind == kind;
}

// Drops whatever follows an error. Contents are stored in a deque because it does not move its
// elements when it grows at the end, which keeps the views in earlier tokens valid.
void Lexer::add(TokenKind kind, std::string content, double number) {
    if (!follows(TokenKind::error))
        ready_.push_back({kind, line_, lexeme(), number,
                          content.empty() ? std::string_view() : contents_.emplace_back(std::move(content))});
}

// Emptying `rest_` stops the loops of the callers. After a bad escape readString still reports an
// unterminated string, but `add` discards that second error.
void Lexer::fail(std::string message) {
    add(TokenKind::error, std::move(message));
    rest_.remove_prefix(rest_.size());
}

// The order matters: digits are also name parts, "/" is also an operator, and a raw string's
// quotes would otherwise read as an empty string and another quote.
void Lexer::readToken() {
    start_ = rest_;
    if (peek() == '\n')
        readNewline();
    else if (isBlank(peek()))
        takeWhile(isBlank);
    else if (isDigit(peek()))
        readNumber();
    else if (isNamePart(peek()))
        readName();
    else if (take("//"))
        skipLine();
    else if (take("/*"))
        skipBlockComment();
    else if (take(rawQuotes))
        readRawString();
    else if (take("\""))
        readString();
    else
        readSymbol();
}

void Lexer::readNewline() {
    // Added before advance counts the break, so the token carries the number of the line it ends.
    if (!follows(TokenKind::newline))
        add(TokenKind::newline);
    advance();
}

void Lexer::skipBlockComment() {
    for (int depth = 1; depth > 0;) {
        if (rest_.empty())
            return fail("Unterminated block comment.");
        if (take("/*"))
            ++depth;
        else if (take("*/"))
            --depth;
        else
            advance();
    }
}

void Lexer::readName() {
    takeWhile(isNamePart);
    const std::string_view name = lexeme();
    if (name.starts_with('_'))
        add(name.starts_with("__") ? TokenKind::staticField : TokenKind::field);
    else
        add(std::count(std::begin(keywords), std::end(keywords), name) ? TokenKind::symbol : TokenKind::name);
}

void Lexer::readNumber() {
    // Without a hex digit after it, "0x" is not a prefix: "0xg" gives the number 0 and the name
    // "xg".
    if (isHexDigit(peek(2)) && take("0x"))
        takeWhile(isHexDigit);
    else if (!takeDecimal())
        return fail("Unterminated scientific notation.");
    if (const auto value = parseNumber(lexeme()).value)
        add(TokenKind::number, {}, *value);
    else
        fail("Number literal was too large.");
}

bool Lexer::takeDecimal() {
    takeWhile(isDigit);
    // In "1..3" the character after the dot is another dot, so the number is 1 and ".." is read
    // next.
    if (isDigit(peek(1)) && take(".")) // without a digit the dot starts a method call
        takeWhile(isDigit);
    if (!take("e") && !take("E"))
        return true;
    if (!take("+"))
        take("-");
    const bool hasExponent = isDigit(peek());
    takeWhile(isDigit);
    return hasExponent;
}

void Lexer::readSymbol() {
    const char first = peek();
    // A match is consumed by `take` during the search, hence `first` is saved beforehand.
    if (std::none_of(std::begin(longOperators), std::end(longOperators), [&](auto o) { return take(o); })) {
        if (shortOperators.find(first) == shortOperators.npos && !(first == ';' && acceptSemicolons_))
            return rejectByte(first);
        advance();
    }
    // Joins a line that starts with a dot to the one before. Possible because next holds back a
    // trailing newline until another token has been read.
    if (lexeme() == "." && follows(TokenKind::newline))
        ready_.pop_back();
    add(TokenKind::symbol);
    if (!openParentheses_.empty())
        followInterpolation(first);
}

void Lexer::rejectByte(char byte) {
    if (byte >= ' ' && byte <= '~')
        return fail(std::string("Invalid character '") + byte + "'.");
    // Two digits suffice for a byte. The cast keeps a byte above 0x7F from being formatted as a
    // negative number where char is signed.
    char digits[2];
    char* end = std::to_chars(digits, std::end(digits), std::uint8_t(byte), 16).ptr;
    fail("Invalid byte 0x" + std::string(digits, end) + ".");
}

// In "%((a) + b)" the count goes from 1 to 2 and back to 1 at the inner ")", then to 0 at the last
// one, where the string resumes. The finished count is popped first, since readString may push one
// for the next interpolation.
void Lexer::followInterpolation(char symbol) {
    openParentheses_.back() += (symbol == '(') - (symbol == ')');
    if (openParentheses_.back() > 0)
        return;
    openParentheses_.pop_back();
    start_ = rest_;
    readString();
}

void Lexer::readRawString() {
    const std::size_t length = rest_.find(rawQuotes);
    std::string text(advance(length));
    if (!take(rawQuotes))
        return fail("Unterminated raw string.");
    // Must precede the trimming, which expects line breaks to be a bare "\n".
    std::erase(text, '\r');
    add(TokenKind::string, std::string(trimRawString(text)));
}

// Starts behind the opening quote or behind the ")" of an interpolation. Carriage returns in the
// source are left out of the text.
void Lexer::readString() {
    std::string text;
    while (!take("\"")) {
        if (rest_.empty())
            return fail("Unterminated string.");
        if (take("%"))
            return openInterpolation(std::move(text));
        if (take("\\"))
            text += readEscape();
        else if (!take("\r"))
            text += advance();
    }
    add(TokenKind::string, std::move(text));
}

void Lexer::openInterpolation(std::string text) {
    if (!take("("))
        return fail("Expect '(' after '%'.");
    if (openParentheses_.size() == maxInterpolationDepth)
        return fail("Interpolation may only nest 8 levels deep.");
    openParentheses_.push_back(1);
    add(TokenKind::interpolation, std::move(text));
}

std::string Lexer::readEscape() {
    // Yields one raw byte, whereas "u" and "U" yield the UTF-8 encoding of a code point, which can
    // be several bytes.
    if (take("x"))
        return {char(readHexEscape(2, "byte"))};
    if (take("u"))
        return encodeUtf8(readHexEscape(4, "Unicode"));
    if (take("U"))
        return encodeUtf8(readHexEscape(8, "Unicode"));
    const std::string_view letter = advance();
    if (const std::size_t index = escapeLetters.find(letter); index != escapeLetters.npos)
        return {escapedBytes[index]};
    fail("Invalid escape character '" + std::string(letter) + "'.");
    return {};
}

char32_t Lexer::readHexEscape(std::size_t digitCount, const std::string& kind) {
    // Stops at a closing quote, so that "\x4" followed by the quote is reported as incomplete and
    // the quote is not taken for a digit.
    const std::string_view digits = advance(std::min(digitCount, rest_.find('"')));
    std::uint32_t value = 0;
    const char* stop = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
    if (stop != digits.data() + digits.size() || value > maxCodePoint)
        fail("Invalid " + kind + " escape sequence.");
    else if (digits.size() < digitCount)
        fail("Incomplete " + kind + " escape sequence.");
    return value;
}

} // namespace wrenvm
