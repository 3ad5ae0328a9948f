#include "wrenvm/core/call.h"

#include <cmath>

namespace wrenvm {

namespace {

double fromEndIfNegative(double position, std::size_t count) {
    return position < 0 ? position + double(count) : position;
}

} // namespace

std::string_view Call::text(std::size_t slot, std::string_view role) {
    const auto text = slots_[slot].string();
    if (!text)
        reject(role, " must be a string.");
    return text.value_or("");
}

std::optional<std::size_t> Call::index(std::size_t slot, std::size_t count, std::string_view role) {
    const auto position = within(fromEndIfNegative(integer(slot, role), count), count, role);
    // A rejected number is replaced by 0, which may well be in bounds, so the position alone does
    // not show the failure.
    return machine.hasFailed() ? std::nullopt : position;
}

Slice Call::slice(std::size_t slot, std::size_t count) {
    const Range* range = as<Range>(slots_[slot]);
    if (!range) {
        fail("Subscript must be a number or a range.");
        return {};
    }
    // Lets `items[0..-1]` and `items[0...items.count]` copy an empty list too.
    if (range->from == double(count) && range->to == (range->isInclusive ? -1 : double(count)))
        return {};

    const double from = fromEndIfNegative(whole(range->from, "Range start"), count);
    const auto first = within(from, count, "Range start");
    double to = fromEndIfNegative(whole(range->to, "Range end"), count);
    if (!range->isInclusive && to == from)
        return {};
    // An exclusive end moves one step towards the start: `4...1` becomes 4 to 2, which is three
    // positions running backwards.
    if (!range->isInclusive)
        to += to > from ? -1 : 1;
    const auto last = within(to, count, "Range end");
    if (!first || !last)
        return {};
    return {*first, std::size_t(std::abs(to - from)) + 1, to < from};
}

Value Call::nextPosition(std::size_t count) {
    if (slots_[1].isNull())
        return count > 0 ? Value(0) : Value(false);
    const double position = integer(1, "Iterator");
    return position >= 0 && position + 1 < double(count) ? Value(position + 1) : Value(false);
}

std::size_t Call::repetitions(std::size_t bytes) {
    // Anything but a number becomes -1 and gets the same message. NaN fails too, because it
    // differs from its own truncation.
    const double count = slots_[1].isNumber() ? slots_[1].number() : -1;
    if (count < 0 || count != std::trunc(count) || std::isinf(count))
        fail("Count must be a non-negative integer.");
    else if (bytes > 0 && machine.checkRoomFor(count * double(bytes)))
        return std::size_t(count);
    // Repeating nothing gives nothing, so zero bytes spare the caller a loop of any length.
    return 0;
}

double Call::reject(std::string_view role, std::string_view complaint) {
    fail(std::string(role).append(complaint));
    return 0;
}

double Call::whole(double value, std::string_view role) {
    return value == std::trunc(value) ? value : reject(role, " must be an integer.");
}

std::optional<std::size_t> Call::within(double position, std::size_t count, std::string_view role) {
    if (position >= 0 && position < double(count))
        return std::size_t(position);
    reject(role, " out of bounds.");
    return std::nullopt;
}

} // namespace wrenvm
