/*
 * Gives script values their equality and hashing, and heap objects their lookups and tracing. Map
 * keys pass through the hash and then `same`, so whatever `same` calls equal must also hash alike.
 * A map pairs a list of entries with an index of their positions, and the two have to change
 * together. Each trace hands the heap the references its object holds, so a newly added field that
 * refers to an object must be marked there too.
 */
#include "wrenvm/runtime/objects.h"

#include "wrenvm/runtime/heap.h"

#include <cmath>

namespace wrenvm {

namespace {

bool sameNumber(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

// NaNs may differ in their bits while `sameNumber` treats them as equal, so they all share one
// hash. `std::hash` already agrees on 0.0 and -0.0.
std::size_t hashNumber(double number) {
    return std::isnan(number) ? 0 : std::hash<double>()(number);
}

} // namespace

std::optional<std::string_view> Value::string() const {
    const String* string = as<String>(*this);
    return string ? std::optional<std::string_view>(string->text) : std::nullopt;
}

ForeignData* Value::foreignData() const {
    const Instance* instance = as<Instance>(*this);
    return instance ? instance->foreignData.get() : nullptr;
}

bool same(Value a, Value b) {
    if (a.isNumber() && b.isNumber())
        return sameNumber(a.number(), b.number());
    if (a.isBool() && b.isBool())
        return a.isTrue() == b.isTrue();
    if (a.string())
        return a.string() == b.string();
    if (const Range* x = as<Range>(a), *y = as<Range>(b); x && y)
        return sameNumber(x->from, y->from) && sameNumber(x->to, y->to) && x->isInclusive == y->isInclusive;
    // Mixed kinds end up here too: 1 against true has no object and is not null, hence unequal.
    return a.object() ? a.object() == b.object() : a.isNull() && b.isNull();
}

void List::trace(Heap& heap) const {
    heap.mark(elements);
}

bool Map::isValidKey(Value key) {
    return !key.object() || as<String>(key) || as<Range>(key) || as<Class>(key);
}

std::size_t Map::Hash::operator()(Value key) const {
    if (key.isNumber())
        return hashNumber(key.number());
    if (const auto text = key.string())
        return std::hash<std::string_view>()(*text);
    // `isInclusive` is left out, so two ranges that differ only in it collide, and `same` tells
    // them apart.
    if (const Range* range = as<Range>(key))
        return hashNumber(range->from) * 31 + hashNumber(range->to);
    // Null, true and false have no object and share the hash of a null pointer.
    return std::hash<Object*>()(key.object());
}

std::optional<Value> Map::find(Value key) const {
    const auto found = positions_.find(key);
    return found == positions_.end() ? std::nullopt : std::optional(entries_[found->second]->value);
}

// An existing key keeps its place in the order. The key is not checked with `isValidKey` here.
bool Map::set(Value key, Value value) {
    if (const auto found = positions_.find(key); found != positions_.end()) {
        entries_[found->second]->value = value;
        return false;
    }
    // With 2 live keys, 4 slots stay as they are but 5 are compacted. This must precede the lines
    // below, which take the new position from the size.
    if (entries_.size() > 2 * count())
        closeGaps();
    positions_.emplace(key, entries_.size());
    entries_.push_back(Entry{key, value});
    return true;
}

Value Map::remove(Value key) {
    const auto found = positions_.find(key);
    if (found == positions_.end())
        return {};
    const Value value = entries_[found->second]->value;
    // The emptied slot stays, so the positions of later entries still hold.
    entries_[found->second].reset();
    positions_.erase(found);
    return value;
}

void Map::clear() {
    entries_.clear();
    positions_.clear();
}

void Map::closeGaps() {
    std::erase_if(entries_, [](const auto& entry) { return !entry; });
    for (std::size_t i = 0; i < entries_.size(); ++i)
        positions_[entries_[i]->key] = i;
}

void Map::trace(Heap& heap) const {
    for (const auto& entry : entries_) {
        if (entry) {
            heap.mark(entry->key);
            heap.mark(entry->value);
        }
    }
}

std::optional<Value> Module::find(std::string_view variable) const {
    const auto symbol = symbols.find(variable);
    return symbol ? std::optional(variables[*symbol]) : std::nullopt;
}

// Redefining a name overwrites its value. The resize gives null to names interned without a value,
// as `find` indexes `variables` by symbol unchecked.
void Module::define(std::string_view variable, Value value) {
    const std::size_t symbol = symbols.intern(variable);
    variables.resize(symbols.size());
    variables[symbol] = value;
}

void Function::trace(Heap& heap) const {
    heap.mark(constants);
}

std::size_t Function::byteSize() const {
    return sizeof *this + code.size() * (sizeof(Instruction) + sizeof(int)) +
           constants.size() * sizeof(Value);
}

void Cell::trace(Heap& heap) const {
    heap.mark(value);
}

void Closure::trace(Heap& heap) const {
    heap.mark(&function);
    heap.mark(owner);
    for (Cell* cell : cells)
        heap.mark(cell);
}

Class::Class(std::string itsName, Class* parent, Class* itsMetaclass)
    : name(std::move(itsName)), superclass(parent), metaclass(itsMetaclass) {
    if (parent) {
        // A copy made now: methods bound to the parent later do not reach this class.
        methods = parent->methods;
        fieldCount = parent->fieldCount;
        isBuiltIn = parent->isBuiltIn;
    }
}

// Binding symbol 7 in a table of 3 grows it to 8, and slots 3 to 6 become `missing`.
void Class::bind(std::size_t symbol, Method method) {
    if (symbol >= methods.size())
        methods.resize(symbol + 1);
    methods[symbol] = method;
}

void Class::trace(Heap& heap) const {
    heap.mark(superclass);
    heap.mark(metaclass);
    heap.mark(staticFields);
    for (const Method& method : methods) {
        // `closure` shares its storage with the function pointers, so it may be read only for
        // these kinds.
        if (method.kind == Method::Kind::script || method.kind == Method::Kind::constructor)
            heap.mark(method.closure);
    }
}

std::size_t Class::byteSize() const {
    return sizeof *this + methods.size() * sizeof(Method) + staticFields.size() * sizeof(Value);
}

// Values held inside `foreignData` are not marked here.
void Instance::trace(Heap& heap) const {
    heap.mark(&type);
    heap.mark(fields);
}

} // namespace wrenvm
