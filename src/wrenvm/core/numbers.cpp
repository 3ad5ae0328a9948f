// Num and Range.

#include "wrenvm/core/core.h"
#include "wrenvm/runtime/text.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace wrenvm {

namespace {

using Limits = std::numeric_limits<double>;

// Limits::digits is 53 for an IEEE double, which makes this 2^53 - 1; beyond 2^53, adding 1 can
// leave a number unchanged.
constexpr double maxSafeInteger = (1LL << Limits::digits) - 1;

double self(const Call& call) {
    return call[0].number();
}

double right(Call& call) {
    return call.number(1, "Right operand");
}

/// Bitwise operators see a number as an unsigned 32-bit integer, which wraps around.
std::uint32_t toBits(double number) {
    // fmod leaves a magnitude below 2^32, so the cast to 64 bits cannot overflow, and the unsigned
    // cast then wraps: -1 becomes 4294967295, 2^32 + 5 becomes 5 and 3.7 becomes 3. NaN and the
    // infinities count as 0 because casting them is undefined.
    return std::isfinite(number) ? std::uint32_t(std::int64_t(std::fmod(number, 0x1p32))) : 0;
}

template <class Operation>
Value arithmetic(Call& call) {
    // The operation's own result type decides the kind of Value: std::plus yields a number,
    // std::less a boolean.
    return Operation()(self(call), right(call));
}

template <class Operation>
Value bitwise(Call& call) {
    return double(Operation()(toBits(self(call)), toBits(right(call))));
}

template <double (*function)(double)>
Value apply(Call& call) {
    return function(self(call));
}

template <bool isInclusive>
Value makeRange(Call& call) {
    return call.machine.heap.make<Range>(self(call), call.number(1, "Right hand side of range"), isInclusive);
}

Value equals(Call& call) {
    // The type test comes first, so an argument of another type is just unequal. NaN does not
    // equal itself, and != follows suit because it negates this result.
    return call[1].isNumber() && self(call) == call[1].number();
}

Value clamp(Call& call) {
    const double lowest = call.number(1, "Min value");
    const double highest = call.number(2, "Max value");
    // The lower bound is tested first and wins when the bounds are crossed: 5 clamped to 10 and 1
    // gives 10. A NaN receiver passes through both comparisons unchanged.
    return self(call) < lowest ? lowest : std::min(self(call), highest);
}

Value fraction(Call& call) {
    double wholePart = 0;
    // The fraction keeps the receiver's sign: -3.25 gives -0.25.
    return std::modf(self(call), &wholePart);
}

Value fromString(Call& call) {
    constexpr std::string_view whitespace = " \t\r\n";
    std::string_view text = call.text(1, "Argument");
    // In blank text nothing is found and npos is cut to the text's size, which removes it all;
    // below, npos + 1 then wraps to 0 and the text stays empty.
    text.remove_prefix(std::min(text.find_first_not_of(whitespace), text.size()));
    text = text.substr(0, text.find_last_not_of(whitespace) + 1);
    const bool isNegative = text.starts_with('-');
    // The bool counts as 0 or 1 bytes, so at most one sign is taken off here, and the minus is
    // applied after parsing.
    text.remove_prefix(isNegative || text.starts_with('+'));
    const auto [value, isOutOfRange] = parseNumber(text);
    if (isOutOfRange)
        return call.fail("Number literal is too large.");
    return value ? Value(isNegative ? -*value : *value) : Value();
}

// Shift counts are taken modulo 32, since shifting a 32-bit value by 32 or more is undefined: 1 <<
// 33 gives 2. The right shift brings in zeros, so -1 >> 28 gives 15. The remainder takes the sign
// of the left operand: -5 % 3 is -2.
constexpr PrimitiveEntry numMethods[] = {
    {"+(_)", arithmetic<std::plus<>>},
    {"-(_)", arithmetic<std::minus<>>},
    {"*(_)", arithmetic<std::multiplies<>>},
    {"/(_)", arithmetic<std::divides<>>},
    {"%(_)", [](Call& c) -> Value { return std::fmod(self(c), right(c)); }},
    {"<(_)", arithmetic<std::less<>>},
    {">(_)", arithmetic<std::greater<>>},
    {"<=(_)", arithmetic<std::less_equal<>>},
    {">=(_)", arithmetic<std::greater_equal<>>},
    {"==(_)", equals},
    {"!=(_)", [](Call& c) -> Value { return !equals(c).isTrue(); }},
    {"&(_)", bitwise<std::bit_and<>>},
    {"|(_)", bitwise<std::bit_or<>>},
    {"^(_)", bitwise<std::bit_xor<>>},
    {"<<(_)", [](Call& c) -> Value { return double(toBits(self(c)) << toBits(right(c)) % 32); }},
    {">>(_)", [](Call& c) -> Value { return double(toBits(self(c)) >> toBits(right(c)) % 32); }},
    {"~", [](Call& c) -> Value { return double(~toBits(self(c))); }},
    {"-", [](Call& c) -> Value { return -self(c); }},
    {"..(_)", makeRange<true>},
    {"...(_)", makeRange<false>},
    {"abs", apply<std::fabs>},
    {"acos", apply<std::acos>},
    {"asin", apply<std::asin>},
    {"atan", apply<std::atan>},
    {"cbrt", apply<std::cbrt>},
    {"ceil", apply<std::ceil>},
    {"cos", apply<std::cos>},
    {"exp", apply<std::exp>},
    {"floor", apply<std::floor>},
    {"log", apply<std::log>},
    {"log2", apply<std::log2>},
    {"round", apply<std::round>},
    {"sin", apply<std::sin>},
    {"sqrt", apply<std::sqrt>},
    {"tan", apply<std::tan>},
    {"truncate", apply<std::trunc>},
    {"atan(_)", [](Call& c) -> Value { return std::atan2(self(c), c.number(1, "x value")); }},
    {"pow(_)", [](Call& c) -> Value { return std::pow(self(c), c.number(1, "Power value")); }},
    {"min(_)", [](Call& c) -> Value { return std::min(self(c), c.number(1, "Other value")); }},
    {"max(_)", [](Call& c) -> Value { return std::max(self(c), c.number(1, "Other value")); }},
    {"clamp(_,_)", clamp},
    {"fraction", fraction},
    {"sign", [](Call& c) -> Value { return (self(c) > 0) - (self(c) < 0); }},
    {"isInfinity", [](Call& c) -> Value { return std::isinf(self(c)); }},
    {"isInteger", [](Call& c) -> Value { return std::isfinite(self(c)) && self(c) == std::trunc(self(c)); }},
    {"isNan", [](Call& c) -> Value { return std::isnan(self(c)); }},
    {"toString", [](Call& c) { return c.string(formatNumber(self(c))); }},
};

// Limits::min() is the smallest positive normal double, not the most negative number; that one is
// the negated `largest`.
constexpr PrimitiveEntry numStatics[] = {
    {"fromString(_)", fromString},
    {"infinity", [](Call&) -> Value { return Limits::infinity(); }},
    {"nan", [](Call&) -> Value { return Limits::quiet_NaN(); }},
    {"pi", [](Call&) -> Value { return std::numbers::pi; }},
    {"tau", [](Call&) -> Value { return 2 * std::numbers::pi; }},
    {"largest", [](Call&) -> Value { return Limits::max(); }},
    {"smallest", [](Call&) -> Value { return Limits::min(); }},
    {"maxSafeInteger", [](Call&) -> Value { return maxSafeInteger; }},
    {"minSafeInteger", [](Call&) -> Value { return -maxSafeInteger; }},
};

// The iterator is the number itself. It moves by one towards `to`, up or down.
Value iterateRange(Call& call) {
    const Range& range = call.self<Range>();
    const double step = range.from < range.to ? 1 : -1;
    const double next = call[1].isNull() ? range.from : call.number(1, "Iterator") + step;
    // `to` itself counts only in an inclusive range, and multiplying by step makes one test serve
    // both directions. 1..3 gives 1, 2, 3 and then false, because (3 - 4) * 1 is negative; 3...1
    // gives 3 and 2. 1.5..3 steps over `to` and ends after 2.5.
    const bool isInside = next == range.to ? range.isInclusive : (range.to - next) * step > 0;
    return isInside ? Value(next) : Value(false);
}

constexpr PrimitiveEntry rangeMethods[] = {
    {"from", [](Call& c) -> Value { return c.self<Range>().from; }},
    {"to", [](Call& c) -> Value { return c.self<Range>().to; }},
    {"isInclusive", [](Call& c) -> Value { return c.self<Range>().isInclusive; }},
    {"iterate(_)", iterateRange},
    {"iteratorValue(_)", [](Call& c) { return c[1]; }},
};

} // namespace

constinit const CoreClass numClass{"Num", numMethods, numStatics};
constinit const CoreClass rangeClass{"Range", rangeMethods, {}};

} // namespace wrenvm
