#pragma once

#include "wrenvm/runtime/machine.h"

namespace wrenvm {

/// The positions that a range selects from a list or a string, which may run backwards.
struct Slice {
    std::size_t first = 0, count = 0;
    bool isBackwards = false;

    std::size_t operator[](std::size_t i) const { return isBackwards ? first - i : first + i; }
};

/// What a primitive sees of its call. Slot 0 is the receiver, and the arguments follow.
///
/// The checking accessors raise an error that starts with `role` ("Index must be a number."). The first
/// error stands and the primitive's result is dropped, so it may carry on with the stand-in they return.
class Call {
public:
    Call(Machine& itsMachine, Slots slots) : machine(itsMachine), slots_(slots) {}

    Value operator[](std::size_t slot) const { return slots_[slot]; }

    template <class T>
    T& self() const {
        return known<T>(slots_[0]);
    }

    double number(std::size_t slot, std::string_view role) {
        return slots_[slot].isNumber() ? slots_[slot].number() : reject(role, " must be a number.");
    }

    double integer(std::size_t slot, std::string_view role) { return whole(number(slot, role), role); }
    std::string_view text(std::size_t slot, std::string_view role);

    /// A position among `count` items; a negative one counts from the end.
    std::optional<std::size_t> index(std::size_t slot, std::size_t count, std::string_view role);

    /// What a subscript that is no number selects among `count` items.
    Slice slice(std::size_t slot, std::size_t count);

    /// The step of the iterator protocol over `count` positions: the next one, or false after the last.
    Value nextPosition(std::size_t count);

    /// How often `*` is to repeat something of `bytes` bytes.
    std::size_t repetitions(std::size_t bytes);

    Value string(std::string_view text) { return machine.heap.make<String>(std::string(text)); }
    Value fail(std::string message) { return machine.fail(std::move(message)); }

    Machine& machine;

private:
    double reject(std::string_view role, std::string_view complaint);
    double whole(double value, std::string_view role);
    std::optional<std::size_t> within(double position, std::size_t count, std::string_view role);

    Slots slots_;
};

} // namespace wrenvm
