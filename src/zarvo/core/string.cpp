/*
 * Reads numbers without the C library, whose parsing follows the locale, and holds small helpers
 * for text. The scanner walks forward over the text, and each step consumes what it recognises, so
 * the position left at the end tells the caller where the number stopped. Sign, magnitude and
 * exponent must therefore be read in that order.
 */
#include "zarvo/core/string.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zarvo {
namespace {

class NumberScanner {
public:
    explicit NumberScanner(std::string_view text)
        : text_(text), position_(std::min(text.find_first_not_of(" \t\n\f\r"), text.size())) {}

    std::size_t position() const { return position_; }

    /// Consumes a sign; true for a minus.
    bool sign() { return !accept("+") && accept("-"); }

    double magnitude(NumberMode mode) {
        const bool floating = mode == NumberMode::floating;
        // The longer word goes first, or "infinity" would stop after "inf".
        if (floating && (accept("infinity") || accept("inf")))
            return std::numeric_limits<double>::infinity();
        if (floating && accept("nan"))
            return std::numeric_limits<double>::quiet_NaN();

        const std::size_t start = position_;
        const int base = accept("0x") ? 16 : 10;
        double value = digits(base).value;
        if (!floating)
            return value;
        if (accept(".")) {
            const Digits fraction = digits(base);
            // For "1.25" the fraction is 25 with scale 100. Leading zeros count in the scale, so
            // "1.05" adds 5 / 100.
            value += fraction.value / fraction.scale;
        }
        // An exponent needs something before it, so "e5" reads as 0 with nothing consumed. Hex
        // numbers use p and powers of two, since e is a digit there: "0x1.8p3" is 1.5 * 8 = 12.
        if (position_ > start && accept(base == 16 ? "p" : "e"))
            value = applyExponent(value, base == 16 ? 2 : 10);
        return value;
    }

private:
    struct Digits {
        double value = 0;
        double scale = 1; ///< the base to the power of the number of digits
    };

    /// Consumes `word`, which is in lower case, if it comes next in either case.
    bool accept(std::string_view word) {
        const bool found = std::ranges::equal(text_.substr(position_, word.size()), word, {}, toLowerAscii);
        position_ += found ? word.size() : 0;
        return found;
    }

    Digits digits(int base) {
        const std::string_view alphabet = std::string_view("0123456789abcdef").substr(0, base);
        Digits result;
        for (; position_ < text_.size(); ++position_) {
            const std::size_t digit = alphabet.find(toLowerAscii(text_[position_]));
            if (digit == std::string_view::npos)
                break;
            result = {result.value * base + double(digit), result.scale * base};
        }
        return result;
    }

    double applyExponent(double value, double base) {
        constexpr double beyondAnyDouble = 4096;
        const bool negative = sign();
        double factor = 1;
        // Multiplies the squares of the base that the exponent's bits select: 10 to the 5th is 10
        // * 10000. The limit keeps the conversion to int in range however many digits follow.
        for (int exponent = int(std::min(digits(10).value, beyondAnyDouble)); exponent != 0; exponent /= 2) {
            if (exponent % 2 != 0)
                factor *= base;
            base *= base;
        }
        // The factor may be infinite, as in "0e999", and zero times that would be NaN.
        if (value == 0)
            return 0;
        return negative ? value / factor : value * factor;
    }

    std::string_view text_;
    std::size_t position_;
};

} // namespace

ParsedNumber parseNumberLiteral(std::string_view text, NumberMode mode) {
    NumberScanner scanner(text);
    const bool negative = scanner.sign();
    const double magnitude = scanner.magnitude(mode);
    double value = negative ? -magnitude : magnitude;
    // Limited after the sign is applied, so that INT32_MIN can be reached; "0xffffffff" becomes
    // 2147483647.
    if (mode == NumberMode::integer)
        value = std::clamp<double>(value, INT32_MIN, INT32_MAX);
    return {value, scanner.position()};
}

void copyText(std::span<char> field, std::string_view text) {
    if (field.empty())
        return;
    // The copy returns its length, and the fill starts there: a field of 4 gets "abc" and a zero
    // from "abcdef". An empty field has returned already, as its size less 1 would wrap.
    std::ranges::fill(field.subspan(text.copy(field.data(), field.size() - 1)), '\0');
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    // The iterator form: Clang 14 cannot name the subrange that the ranges form returns from
    // libstdc++ 12, which stops the sanitizer builds.
    const auto same = [](char a, char b) { return toLowerAscii(a) == toLowerAscii(b); };
    // In an empty text the search for an empty part returns the end, which would read as not
    // found.
    return part.empty() ||
           std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

} // namespace zarvo
