// List and Map.

#include "wrenvm/core/core.h"

#include <algorithm>

namespace wrenvm {

namespace {

std::vector<Value>& elements(const Call& call) {
    return call.self<List>().elements;
}

Value newList(Call& call, std::vector<Value> values) {
    return call.machine.heap.make<List>(std::move(values));
}

Value filledList(Call& call) {
    // A size that is no integer comes back as 0 with the error raised. The room is checked on the
    // double, before a huge size could fail to fit std::size_t.
    const double size = call.integer(1, "Size");
    if (size < 0)
        return call.fail("Size cannot be negative.");
    if (!call.machine.checkRoomFor(size * sizeof(Value)))
        return {};
    // All positions get the same value, so an object given as the filler is shared between them
    // and not cloned.
    return newList(call, std::vector(std::size_t(size), call[2]));
}

Value elementAt(Call& call, std::string_view role) {
    const auto index = call.index(1, elements(call).size(), role);
    return index ? elements(call)[*index] : Value();
}

Value subscript(Call& call) {
    if (call[1].isNumber())
        return elementAt(call, "Subscript");
    const Slice slice = call.slice(1, elements(call).size());
    // With four elements, `[2..0]` gives a slice with first 2 and count 3 that runs backwards,
    // which picks positions 2, 1 and 0.
    std::vector<Value> selected(slice.count);
    for (std::size_t i = 0; i < slice.count; ++i)
        selected[i] = elements(call)[slice[i]];
    return newList(call, std::move(selected));
}

Value setElement(Call& call) {
    if (const auto index = call.index(1, elements(call).size(), "Subscript"))
        elements(call)[*index] = call[2];
    return call[2];
}

Value insertAt(Call& call, std::size_t index, Value element) {
    call.machine.heap.noteGrowth(sizeof element);
    return *elements(call).insert(elements(call).begin() + index, element);
}

Value insert(Call& call) {
    // The count is one more than the size, as an element can also go behind the last. With three
    // elements, 3 appends, and so does -1, which becomes -1 + 4 = 3.
    const auto index = call.index(1, elements(call).size() + 1, "Index");
    return index ? insertAt(call, *index, call[2]) : Value();
}

// Serves both ways of removing: no index means that the element was not found or that the position
// was refused. The element is copied out before erase() moves the later ones down.
Value takeOut(Call& call, std::optional<std::size_t> index) {
    if (!index)
        return {};
    const Value element = elements(call)[*index];
    elements(call).erase(elements(call).begin() + *index);
    return element;
}

std::optional<std::size_t> findElement(const Call& call) {
    const auto& list = elements(call);
    const auto found =
        std::find_if(list.begin(), list.end(), [&](Value each) { return same(each, call[1]); });
    return found == list.end() ? std::nullopt : std::optional<std::size_t>(found - list.begin());
}

Value indexOf(Call& call) {
    const auto index = findElement(call);
    return index ? Value(*index) : Value(-1);
}

Value swapElements(Call& call) {
    const auto first = call.index(1, elements(call).size(), "Index 0");
    const auto second = call.index(2, elements(call).size(), "Index 1");
    if (first && second)
        std::swap(elements(call)[*first], elements(call)[*second]);
    return {};
}

Value repeat(Call& call) {
    const auto& list = elements(call);
    std::vector<Value> result;
    // repetitions() has checked the room for the whole result, and gives 0 for an empty list.
    for (std::size_t count = call.repetitions(list.size() * sizeof(Value)); count > 0; --count)
        result.insert(result.end(), list.begin(), list.end());
    return newList(call, std::move(result));
}

// Joins a list of strings in one go: adding them one by one would take quadratic time.
Value joinStrings(Call& call) {
    std::string result;
    for (const Value& piece : elements(call)) {
        // The first piece has no separator before it, so with fewer than two pieces the argument
        // is not even checked to be a string.
        const auto separator = &piece == elements(call).data() ? "" : call.text(1, "Right operand");
        const auto text = piece.string();
        if (!text)
            return call.fail("Right operand must be a string.");
        if (!call.machine.checkRoomFor(double(result.append(separator).append(*text).size())))
            return {};
    }
    return call.string(result);
}

Value clearList(Call& call) {
    // Assigning a new vector gives back the storage, which clear() would keep.
    elements(call) = std::vector<Value>();
    return {};
}

constexpr PrimitiveEntry listMethods[] = {
    {"[_]", subscript},
    {"[_]=(_)", setElement},
    {"*(_)", repeat},
    {"add(_)", [](Call& c) { return insertAt(c, elements(c).size(), c[1]); }},
    {"clear()", clearList},
    {"count", [](Call& c) -> Value { return elements(c).size(); }},
    {"indexOf(_)", indexOf},
    {"insert(_,_)", insert},
    {"remove(_)", [](Call& c) { return takeOut(c, findElement(c)); }},
    {"removeAt(_)", [](Call& c) { return takeOut(c, c.index(1, elements(c).size(), "Index")); }},
    {"swap(_,_)", swapElements},
    {"iterate(_)", [](Call& c) { return c.nextPosition(elements(c).size()); }},
    {"iteratorValue(_)", [](Call& c) { return elementAt(c, "Iterator"); }},
    {"joinStrings_(_)", joinStrings},
};

constexpr PrimitiveEntry listStatics[] = {
    {"new()", [](Call& c) { return newList(c, {}); }},
    {"filled(_,_)", filledList},
};

std::optional<Value> lookUp(Call& call) {
    // Empty both for a missing key and for one that checkKey() refuses. A missing key and a key
    // whose value is null look the same through `[_]`; containsKey() tells them apart.
    return call.machine.checkKey(call[1]) ? call.self<Map>().find(call[1]) : std::nullopt;
}

Value setEntry(Call& call) {
    call.machine.setEntry(call.self<Map>(), call[1], call[2]);
    return call[2];
}

Value clearMap(Call& call) {
    call.self<Map>().clear();
    return {};
}

Value iterateMap(Call& call) {
    // The iterator is a position among entries that may have gaps. With three positions and an
    // entry only at 1, null leads to 0 and the loop moves on to 1; the next step finds nothing at
    // 2 and returns false.
    const auto entries = call.self<Map>().entries();
    const Value next = call.nextPosition(entries.size());
    for (auto i = next.isNumber() ? std::size_t(next.number()) : entries.size(); i < entries.size(); ++i) {
        if (entries[i])
            return i;
    }
    return false;
}

// One template serves keys and values, with `part` selecting the member. A position without an
// entry fails just as one out of bounds does.
template <Value Map::Entry::*part>
Value entryAt(Call& call) {
    const auto entries = call.self<Map>().entries();
    const auto index = call.index(1, entries.size(), "Iterator");
    return index && entries[*index] ? *entries[*index].*part : call.fail("Invalid map iterator.");
}

constexpr PrimitiveEntry mapMethods[] = {
    {"[_]", [](Call& c) { return lookUp(c).value_or(Value()); }},
    {"[_]=(_)", setEntry},
    {"clear()", clearMap},
    {"containsKey(_)", [](Call& c) -> Value { return lookUp(c).has_value(); }},
    {"count", [](Call& c) -> Value { return c.self<Map>().count(); }},
    {"remove(_)", [](Call& c) { return c.machine.checkKey(c[1]) ? c.self<Map>().remove(c[1]) : Value(); }},
    {"iterate(_)", iterateMap},
    {"keyAt_(_)", entryAt<&Map::Entry::key>},
    {"valueAt_(_)", entryAt<&Map::Entry::value>},
};

constexpr PrimitiveEntry mapStatics[] = {
    {"new()", [](Call& c) -> Value { return c.machine.heap.make<Map>(); }},
};

} // namespace

// The name has to be that of a class in the core module, where adopt() looks it up. With constinit
// the value is ready before any dynamic initialization runs.
constinit const CoreClass listClass{"List", listMethods, listStatics};
constinit const CoreClass mapClass{"Map", mapMethods, mapStatics};

} // namespace wrenvm
