/*
 * Converts numbers and code points to and from text. Number parsing separates malformed text,
 * which gives an empty result, from a well-formed number that does not fit, which sets a flag. The
 * UTF-8 decoder relies on `firstCharacter` to delimit a sequence, so it can combine the bytes
 * without checking them again.
 */
#include "wrenvm/runtime/text.h"

#include "wrenvm/runtime/cnumber.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace wrenvm {

namespace {

constexpr int significantDigits = 14;
constexpr int bitsPerContinuation = 6;
constexpr int continuationMask = 0x3F;

} // namespace

// At 14 digits 0.1 + 0.2 gives "0.3", and 1e14 gives "1e+14". The longest result has 21
// characters, so the buffer suffices.
std::string formatNumber(double number) {
    if (std::isnan(number))
        return "nan";
    if (std::isinf(number))
        return number > 0 ? "infinity" : "-infinity";
    char digits[32];
    return {
        digits,
        std::to_chars(digits, std::end(digits), number, std::chars_format::general, significantDigits).ptr};
}

// The C library reads the number rather than std::from_chars, whose floating-point reader brings static
// constructors into the plug-in. The "C" locale keeps a host's decimal comma out of the scripts.
ParsedNumber parseNumber(std::string_view text) {
    const bool isHex = text.starts_with("0x") || text.starts_with("0X");
    text.remove_prefix(isHex ? 2 : 0);
    // The C reader would skip leading space and accept a sign, so both are refused first.
    if (text.empty() || text.front() == '-' || text.front() == '+' ||
        std::isspace(std::uint8_t(text.front())))
        return {};
    const std::string terminated = (isHex ? "0x" : "") + std::string(text);
    char* stop = nullptr;
    errno = 0;
    const double value = strtodInCLocale(terminated.c_str(), &stop);
    // Trailing text fails here, as does an embedded zero byte, which ends the C string early.
    if (stop != terminated.c_str() + terminated.size())
        return {};
    // "1e999" and "1e-999" are out of range, but a tiny nonzero result is kept even if ERANGE is
    // set.
    const bool isOutOfRange = errno == ERANGE && (std::isinf(value) || value == 0);
    return isOutOfRange ? ParsedNumber{std::nullopt, true} : ParsedNumber{value};
}

// Fills the bytes from the last to the first. U+20AC takes three: AC, then 82, then the lead,
// where 0xFF00 >> 3 supplies the E0 bits and the remaining 2 makes E2. The range is not checked
// here.
std::string encodeUtf8(char32_t codePoint) {
    if (codePoint < 0x80)
        return {char(codePoint)};
    std::string bytes(codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4, '\0');
    for (std::size_t i = bytes.size() - 1; i > 0; --i, codePoint >>= bitsPerContinuation)
        bytes[i] = char(0x80 | (codePoint & continuationMask));
    bytes[0] = char(0xFF00 >> bytes.size() | codePoint);
    return bytes;
}

std::string_view firstCharacter(std::string_view text) {
    // The leading one bits give the length: E2 has three. A lone continuation byte has one and so
    // counts as a single byte.
    const std::size_t length = std::countl_one(std::uint8_t(text.front()));
    const bool isSequence = length >= 2 && length <= std::min<std::size_t>(4, text.size()) &&
                            std::all_of(text.begin() + 1, text.begin() + length, isContinuationByte);
    return text.substr(0, isSequence ? length : 1);
}

int decodeUtf8(std::string_view text) {
    const std::string_view bytes = firstCharacter(text);
    const int lead = std::uint8_t(bytes.front());
    if (bytes.size() == 1)
        return lead < 0x80 ? lead : -1;
    // The shift binds first: for three bytes the mask is 0x0F, so E2 82 AC yields 2, 0x82 and then
    // 0x20AC.
    int codePoint = lead & 0x7F >> bytes.size();
    for (const char byte : bytes.substr(1))
        codePoint = codePoint << bitsPerContinuation | (byte & continuationMask);
    return codePoint;
}

} // namespace wrenvm
