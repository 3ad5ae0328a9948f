#pragma once

// Everything that lives on the collected heap.

#include "wrenvm/runtime/bytecode.h"
#include "wrenvm/runtime/symboltable.h"
#include "wrenvm/vm.h"

namespace wrenvm {

class Call;
class Heap;

enum class ObjectKind : std::uint8_t { string, list, map, range, closure, type, instance, function, cell };

struct Object {
    explicit Object(ObjectKind itsKind) : kind(itsKind) {}
    virtual ~Object() = default;

    /// Marks the objects that this one refers to.
    virtual void trace(Heap&) const {}

    /// Roughly the memory held, which paces the collector.
    virtual std::size_t byteSize() const = 0;

    const ObjectKind kind;
    bool isMarked = false;
};

template <ObjectKind itsKind>
struct ObjectOf : Object {
    static constexpr ObjectKind staticKind = itsKind;
    ObjectOf() : Object(itsKind) {}
};

/// The object in `value` if it is a `T`, else null.
template <class T>
T* as(Value value) {
    Object* object = value.object();
    return object && object->kind == T::staticKind ? static_cast<T*>(object) : nullptr;
}

/// The object in a value that is known to be a `T`.
template <class T>
T& known(Value value) {
    return *static_cast<T*>(value.object());
}

/// Built-in equality: by content for numbers, strings and ranges, else by identity. NaN equals itself.
bool same(Value a, Value b);

/// Immutable bytes, usually but not always UTF-8.
struct String final : ObjectOf<ObjectKind::string> {
    explicit String(std::string bytes) : text(std::move(bytes)) {}
    std::size_t byteSize() const override { return sizeof *this + text.size(); }

    const std::string text;
};

struct List final : ObjectOf<ObjectKind::list> {
    explicit List(std::vector<Value> values = {}) : elements(std::move(values)) {}
    void trace(Heap& heap) const override;
    std::size_t byteSize() const override { return sizeof *this + elements.size() * sizeof(Value); }

    std::vector<Value> elements;
};

struct Range final : ObjectOf<ObjectKind::range> {
    Range(double first, double last, bool inclusive) : from(first), to(last), isInclusive(inclusive) {}
    std::size_t byteSize() const override { return sizeof *this; }

    const double from, to;
    const bool isInclusive;
};

/// Keeps its entries in the order of insertion. A removed entry leaves a gap, so that a loop may remove.
class Map final : public ObjectOf<ObjectKind::map> {
public:
    struct Entry {
        Value key, value;
    };
    static constexpr std::size_t bytesPerEntry = 96;

    /// Only immutable values can be keys.
    static bool isValidKey(Value key);

    std::size_t count() const { return positions_.size(); }
    std::span<const std::optional<Entry>> entries() const { return entries_; }
    std::optional<Value> find(Value key) const;
    bool set(Value key, Value value); ///< returns whether the key is new
    Value remove(Value key);
    void clear();

    void trace(Heap& heap) const override;
    std::size_t byteSize() const override { return sizeof *this + entries_.size() * bytesPerEntry; }

private:
    struct Hash {
        std::size_t operator()(Value key) const;
    };
    struct Equal {
        bool operator()(Value a, Value b) const { return same(a, b); }
    };

    void closeGaps();

    std::vector<std::optional<Entry>> entries_;
    std::unordered_map<Value, std::size_t, Hash, Equal> positions_;
};

/// The top-level variables of one source text. Modules belong to the machine, not to the collector.
struct Module {
    std::optional<Value> find(std::string_view variable) const;
    void define(std::string_view variable, Value value);

    std::string name;
    SymbolTable symbols;
    std::vector<Value> variables;
};

/// Compiled code. Scripts only ever see it inside a `Closure`.
struct Function final : ObjectOf<ObjectKind::function> {
    Function(Module& home, std::string itsName) : module(home), name(std::move(itsName)) {}
    void trace(Heap& heap) const override;
    std::size_t byteSize() const override;

    Module& module;
    std::string name;
    std::size_t arity = 0;
    std::vector<Instruction> code;
    std::vector<int> lines; ///< one for each instruction
    std::vector<Value> constants;
    std::vector<Capture> captures;
    std::vector<ClassLayout> classLayouts;
};

/// A captured variable. It stays in its stack slot while that exists, and then moves in here.
struct Cell final : ObjectOf<ObjectKind::cell> {
    explicit Cell(std::size_t stackSlot) : slot(stackSlot) {}
    void trace(Heap& heap) const override;
    std::size_t byteSize() const override { return sizeof *this; }

    std::optional<std::size_t> slot;
    Value value;
};

struct Closure final : ObjectOf<ObjectKind::closure> {
    Closure(Function& code, Class* type) : function(code), owner(type) {}
    void trace(Heap& heap) const override;
    std::size_t byteSize() const override {
        return sizeof *this + function.captures.size() * sizeof(Cell*); // NOLINT(bugprone-sizeof-expression)
    }

    Function& function;
    Class* owner; ///< the class whose definition holds the code: it gives fields and `super` their meaning
    std::vector<Cell*> cells;
};

/// A method of the core library that is written in C++.
using Primitive = Value (*)(Call&);

struct Method {
    enum class Kind : std::uint8_t { missing, primitive, foreign, script, constructor, callReceiver };

    Kind kind = Kind::missing;
    union {
        Closure* closure = nullptr; ///< of `script` and `constructor`
        Primitive primitive;
        ForeignMethod foreign;
    };
};

struct Class final : ObjectOf<ObjectKind::type> {
    /// Starts with a copy of the superclass's methods, so that a call never searches the ancestors.
    Class(std::string itsName, Class* parent, Class* itsMetaclass);

    Method find(std::size_t symbol) const { return symbol < methods.size() ? methods[symbol] : Method(); }
    void bind(std::size_t symbol, Method method);
    void trace(Heap& heap) const override;
    std::size_t byteSize() const override;

    std::string name;
    Class* superclass;
    Class* metaclass;
    std::vector<Method> methods; ///< by symbol
    std::vector<Value> staticFields;
    std::size_t fieldCount = 0; ///< the inherited ones, which come first, and its own
    bool isBuiltIn = false;     ///< its primitives rely on the receiver's kind, so nothing may inherit them
    bool isForeign = false;
    ForeignAllocator allocator = nullptr;
};

struct Instance final : ObjectOf<ObjectKind::instance> {
    explicit Instance(Class& itsType, std::unique_ptr<ForeignData> data = {})
        : type(itsType), fields(itsType.fieldCount), foreignData(std::move(data)) {}
    void trace(Heap& heap) const override;
    std::size_t byteSize() const override { return sizeof *this + fields.size() * sizeof(Value); }

    Class& type;
    std::vector<Value> fields;
    std::unique_ptr<ForeignData> foreignData;
};

} // namespace wrenvm
