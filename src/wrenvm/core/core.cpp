// The small core classes, and the order in which all of them come to be.

#include "wrenvm/core/core.h"

#include <ctime>

namespace wrenvm {

namespace {

Value isInstanceOf(Call& call) {
    const Class* wanted = as<Class>(call[1]);
    if (!wanted)
        return call.fail("Right operand must be a class.");
    // The walk starts at the value's own class, so that class matches as well, and it ends with
    // null above the root.
    const Class* type = &call.machine.classOf(call[0]);
    while (type && type != wanted)
        type = type->superclass;
    return type != nullptr;
}

Value newFunction(Call& call) {
    return as<Closure>(call[1]) ? call[1] : call.fail("Argument must be a function.");
}

Value abortFiber(Call& call) {
    // Null raises no error, so the caller simply goes on. An error value that is not a string is
    // reported by a fixed text.
    return call[1].isNull() ? Value() : call.fail(std::string(call[1].string().value_or("[error object]")));
}

Value writeText(Call& call) {
    const String* string = as<String>(call[1]);
    if (const auto write = call.machine.configuration.writeFn)
        write(call.machine.vm, string ? string->text : "[invalid toString]");
    return {};
}

Value collectGarbage(Call& call) {
    call.machine.collectGarbage();
    return {};
}

constexpr PrimitiveEntry objectMethods[] = {
    {"!", [](Call& c) -> Value { return !c[0].isTrue(); }},
    {"==(_)", [](Call& c) -> Value { return same(c[0], c[1]); }},
    {"!=(_)", [](Call& c) -> Value { return !same(c[0], c[1]); }},
    {"is(_)", isInstanceOf},
    {"toString", [](Call& c) { return c.string("instance of " + c.machine.classOf(c[0]).name); }},
    {"type", [](Call& c) -> Value { return &c.machine.classOf(c[0]); }},
};
constexpr PrimitiveEntry objectStatics[] = {
    {"same(_,_)", [](Call& c) -> Value { return same(c[1], c[2]); }},
};
constexpr PrimitiveEntry classMethods[] = {
    {"name", [](Call& c) { return c.string(c.self<Class>().name); }},
    {"toString", [](Call& c) { return c.string(c.self<Class>().name); }},
    {"supertype", [](Call& c) -> Value { return c.self<Class>().superclass; }},
};
constexpr PrimitiveEntry functionMethods[] = {
    {"arity", [](Call& c) -> Value { return c.self<Closure>().function.arity; }},
};
constexpr PrimitiveEntry functionStatics[] = {{"new(_)", newFunction}};
constexpr PrimitiveEntry fiberStatics[] = {{"abort(_)", abortFiber}};
// std::clock() has no set starting point, so only the difference between two readings means
// anything.
constexpr PrimitiveEntry systemStatics[] = {
    {"clock", [](Call&) -> Value { return double(std::clock()) / CLOCKS_PER_SEC; }},
    {"gc()", collectGarbage},
    {"writeText_(_)", writeText},
};

// Interning gives a signature the same number throughout the machine, and the class keeps the body
// under that number.
void bindPrimitives(Machine& machine, Class& type, std::span<const PrimitiveEntry> entries) {
    for (const auto& [signature, body] : entries)
        type.bind(machine.signatures.intern(signature), {Method::Kind::primitive, {.primitive = body}});
}

/// Completes a class that core.wren has defined.
Class* adopt(Machine& machine, const CoreClass& natives) {
    // The core source must have defined the class by now. Static methods go to the metaclass,
    // because the receiver of such a call is the class itself.
    Class& type = known<Class>(*machine.coreModule.find(natives.name));
    bindPrimitives(machine, type, natives.methods);
    bindPrimitives(machine, *type.metaclass, natives.staticMethods);
    type.isBuiltIn = true;
    return &type;
}

// Object, Class and Object's metaclass each need the others, so no script could define them.
void defineRootClasses(Machine& machine) {
    // Object starts without a metaclass, because that one inherits from Class, which in turn
    // inherits from Object. Class then becomes its own metaclass, which ends the chain, and only
    // after that can Object get its metaclass.
    Class* object = machine.heap.make<Class>("Object", nullptr, nullptr);
    bindPrimitives(machine, *object, objectMethods);

    Class* type = machine.heap.make<Class>("Class", object, nullptr);
    bindPrimitives(machine, *type, classMethods);
    type->metaclass = type;
    type->isBuiltIn = true;

    object->metaclass = machine.heap.make<Class>("Object metaclass", type, type);
    bindPrimitives(machine, *object->metaclass, objectStatics);

    machine.builtIn.object = object;
    machine.builtIn.type = type;
    machine.coreModule.define("Object", object);
    machine.coreModule.define("Class", type);
}

void bindFunctionCalls(Machine& machine) {
    std::string parameters;
    // Binds `call()`, `call(_)`, `call(_,_)` and so on, up to and including maxParameters. The
    // string grows after each binding, and only the first parameter goes without a comma.
    for (std::size_t count = 0; count <= maxParameters; ++count) {
        const std::size_t symbol = machine.signatures.intern("call(" + parameters + ")");
        machine.builtIn.closure->bind(symbol, {Method::Kind::callReceiver, {}});
        parameters += count == 0 ? "_" : ",_";
    }
}

} // namespace

// The order matters. The root classes come first, then the core source runs and defines the
// classes that adopt() looks up, and bindFunctionCalls() needs builtIn.closure to be set. Until
// adopt() has completed a class, its primitives are not bound, so the top level of the core source
// cannot call them.
void loadCoreLibrary(Machine& machine) {
    defineRootClasses(machine);
    const auto source = coreSource();
    machine.interpret(machine.coreModule, {reinterpret_cast<const char*>(source.data()), source.size()});

    BuiltInClasses& builtIn = machine.builtIn;
    builtIn.null = adopt(machine, {"Null", {}, {}});
    builtIn.boolean = adopt(machine, {"Bool", {}, {}});
    builtIn.number = adopt(machine, numClass);
    builtIn.string = adopt(machine, stringClass);
    builtIn.list = adopt(machine, listClass);
    builtIn.map = adopt(machine, mapClass);
    builtIn.range = adopt(machine, rangeClass);
    builtIn.closure = adopt(machine, {"Fn", functionMethods, functionStatics});
    adopt(machine, {"Fiber", {}, fiberStatics});
    // adopt() sets the mark on each class it completes, so for System it is taken back afterwards.
    adopt(machine, {"System", {}, systemStatics})->isBuiltIn = false;
    bindFunctionCalls(machine);
}

} // namespace wrenvm
