// String. Positions are byte offsets; what is found at one is a whole UTF-8 character.

#include "wrenvm/core/core.h"
#include "wrenvm/runtime/text.h"

namespace wrenvm {

namespace {

std::string_view self(const Call& call) {
    return call.self<String>().text;
}

std::string_view argument(Call& call) {
    return call.text(1, "Argument");
}

Value offsetOrMinusOne(std::size_t offset) {
    return offset == std::string_view::npos ? Value(-1) : Value(offset);
}

Value characterAt(Call& call, std::string_view role) {
    const auto offset = call.index(1, self(call).size(), role);
    // The offset is in bytes, but the result holds the whole character found there, so it can be
    // longer than one byte; without an offset the result is null.
    return offset ? call.string(firstCharacter(self(call).substr(*offset))) : Value();
}

Value subscript(Call& call) {
    if (call[1].isNumber())
        return characterAt(call, "Subscript");
    const Slice slice = call.slice(1, self(call).size());
    std::string result;
    for (std::size_t i = 0; i < slice.count; ++i) {
        const std::string_view rest = self(call).substr(slice[i]);
        // The slice walks byte offsets while each step adds a whole character, so offsets for
        // which decodeUtf8 returns a negative number add nothing.
        if (decodeUtf8(rest) >= 0)
            result += firstCharacter(rest);
    }
    return call.string(result);
}

Value byteAt(Call& call) {
    const auto offset = call.index(1, self(call).size(), "Index");
    // char may be signed, so the byte passes through uint8_t first: 0xC3 gives 195, not -61.
    return offset ? Value(int(std::uint8_t(self(call)[*offset]))) : Value();
}

Value codePointAt(Call& call) {
    const auto offset = call.index(1, self(call).size(), "Index");
    return offset ? Value(decodeUtf8(self(call).substr(*offset))) : Value();
}

Value iterate(Call& call) {
    const std::string_view text = self(call);
    const Value next = call.nextPosition(text.size());
    if (!next.isNumber() || call[1].isNull())
        return next;
    auto offset = std::size_t(next.number());
    // Moves off the inside of a character: in the UTF-8 text "aéb" offset 2 is the second byte of
    // é, so the walk goes on at 3. Running into the end gives false.
    while (offset < text.size() && isContinuationByte(text[offset]))
        ++offset;
    return offset < text.size() ? Value(offset) : Value(false);
}

Value indexOfFrom(Call& call) {
    const std::string_view wanted = argument(call);
    const auto start = call.index(2, self(call).size(), "Start");
    // find counts from the beginning of the text, not from `start`: looking for "a" in "banana"
    // from 2 gives 3.
    return start ? offsetOrMinusOne(self(call).find(wanted, *start)) : Value();
}

Value repeat(Call& call) {
    std::string result;
    for (std::size_t count = call.repetitions(self(call).size()); count > 0; --count)
        result += self(call);
    return call.string(result);
}

Value split(Call& call) {
    const std::string_view delimiter = call[1].string().value_or("");
    // An empty delimiter would match at offset 0 for ever without shortening `rest`. A value that
    // is no string was turned into an empty one above and fails with the same message.
    if (delimiter.empty())
        return call.fail("Delimiter must be a non-empty string.");
    std::vector<Value> pieces;
    std::string_view rest = self(call);
    for (std::size_t end; (end = rest.find(delimiter)) != rest.npos;
         rest.remove_prefix(end + delimiter.size()))
        pieces.push_back(call.string(rest.substr(0, end)));
    // What follows the last delimiter is a piece too, even when empty: "a,b," split at "," gives
    // "a", "b" and "". Text without the delimiter gives one piece, itself.
    pieces.push_back(call.string(rest));
    return call.machine.heap.make<List>(std::move(pieces));
}

// trim_(characters, atStart, atEnd)
Value trim(Call& call) {
    const std::string_view unwanted = call.text(1, "Characters");
    const std::string_view text = self(call);
    // These start crossed over, so text with nothing to keep leaves keptBegin at the end and
    // keptEnd at 0, which the max below turns into length 0. For "  ab " with blanks unwanted they
    // finish as 2 and 4.
    std::size_t keptBegin = text.size(), keptEnd = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::string_view character = firstCharacter(text.substr(offset));
        if (unwanted.find(character) == unwanted.npos) {
            keptBegin = std::min(keptBegin, offset);
            keptEnd = offset + character.size();
        }
        offset += character.size();
    }
    const std::size_t begin = call[2].isTrue() ? keptBegin : 0;
    const std::size_t end = call[3].isTrue() ? keptEnd : text.size();
    return call.string(text.substr(begin, std::max(begin, end) - begin));
}

/// The argument as an integer from 0 to `highest`, which error messages spell as `highestText`.
char32_t unsignedArgument(Call& call, const std::string& role, char32_t highest, const char* highestText) {
    const double value = call.integer(1, role);
    // The range is checked on the double, before the cast, since casting a number that does not
    // fit is undefined. For fromByte, 256 fails with "Byte cannot be greater than 0xff."
    if (value >= 0 && value <= highest)
        return char32_t(value);
    call.fail(value < 0 ? role + " cannot be negative."
                        : role + " cannot be greater than " + highestText + ".");
    return 0;
}

Value fromCodePoint(Call& call) {
    return call.string(encodeUtf8(unsignedArgument(call, "Code point", maxCodePoint, "0x10ffff")));
}

Value fromByte(Call& call) {
    // The byte goes in as it is, so 0xFF makes a one-byte string that is not valid UTF-8, while
    // fromCodePoint takes the same number through encodeUtf8.
    return call.string(std::string(1, char(unsignedArgument(call, "Byte", 0xFF, "0xff"))));
}

Value dollar(Call& call) {
    const Value receiver = call[0];
    const ForeignMethod handler = call.machine.configuration.dollarOperatorFn;
    // The handler sees one slot, a local copy of the receiver, which is gone once this returns.
    // Without a handler the operator gives null.
    return handler ? handler(call.machine.vm, {&receiver, 1}) : Value();
}

constexpr PrimitiveEntry stringMethods[] = {
    {"+(_)", [](Call& c) { return c.string(std::string(self(c)).append(c.text(1, "Right operand"))); }},
    {"*(_)", repeat},
    {"$", dollar},
    {"[_]", subscript},
    {"contains(_)", [](Call& c) -> Value { return self(c).find(argument(c)) != std::string_view::npos; }},
    {"startsWith(_)", [](Call& c) -> Value { return self(c).starts_with(argument(c)); }},
    {"endsWith(_)", [](Call& c) -> Value { return self(c).ends_with(argument(c)); }},
    {"indexOf(_)", [](Call& c) { return offsetOrMinusOne(self(c).find(argument(c))); }},
    {"indexOf(_,_)", indexOfFrom},
    {"split(_)", split},
    {"iterate(_)", iterate},
    {"iteratorValue(_)", [](Call& c) { return characterAt(c, "Iterator"); }},
    {"toString", [](Call& c) { return c[0]; }},
    {"trim_(_,_,_)", trim},
    {"byteAt_(_)", byteAt},
    {"byteCount_", [](Call& c) -> Value { return self(c).size(); }},
    {"iterateByte_(_)", [](Call& c) { return c.nextPosition(self(c).size()); }},
    {"codePointAt_(_)", codePointAt},
};

constexpr PrimitiveEntry stringStatics[] = {
    {"fromCodePoint(_)", fromCodePoint},
    {"fromByte(_)", fromByte},
};

} // namespace

constinit const CoreClass stringClass{"String", stringMethods, stringStatics};

} // namespace wrenvm
