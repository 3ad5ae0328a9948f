// The part of the machine that brings closures, classes and modules into being.

#include "wrenvm/compiler/compiler.h"
#include "wrenvm/runtime/machine.h"

#include <algorithm>

namespace wrenvm {

Closure* Machine::newClosure(const Frame& frame, Function& function) {
    Closure* closure = heap.make<Closure>(function, frame.closure->owner);
    // A capture of the maker's own variable goes through cellFor; one from further out reuses the
    // cell the maker already holds. The order of the captures is kept, since loadCaptured and
    // storeCaptured find cells by index.
    for (const auto [isLocal, index] : function.captures)
        closure->cells.push_back(isLocal ? cellFor(frame.base + index) : frame.closure->cells[index]);
    return closure;
}

// Closures over the same variable share one cell.
Cell* Machine::cellFor(std::size_t slot) {
    // openCells_ is sorted by slot, which this search needs and dropSlotsFrom relies on to close
    // cells from the back. With slots 3 and 7 open, 7 returns its existing cell and 5 is inserted
    // between them.
    const auto place = std::partition_point(openCells_.begin(), openCells_.end(),
                                            [&](const Cell* cell) { return *cell->slot < slot; });
    if (place != openCells_.end() && (*place)->slot == slot)
        return *place;
    return *openCells_.insert(place, heap.make<Cell>(slot));
}

Value Machine::newClass(const Module& module, const ClassLayout& layout, Value superclass) {
    if (!checkSuperclass(layout, as<Class>(superclass)))
        return {};
    // The metaclass descends from builtIn.type whatever the superclass is, so static methods of
    // the superclass are not inherited.
    Class* metaclass = heap.make<Class>(layout.name + " metaclass", builtIn.type, builtIn.type);
    Class* type = heap.make<Class>(layout.name, as<Class>(superclass), metaclass);
    // The count includes inherited fields, which come first: 2 inherited and 3 own make 5, and
    // popField places the own ones from index 2.
    type->fieldCount += layout.fieldCount;
    type->staticFields.resize(layout.staticFieldCount);
    type->isForeign = layout.isForeign;
    if (layout.isForeign && configuration.bindForeignClassFn)
        type->allocator = configuration.bindForeignClassFn(vm, module.name, layout.name);
    return type;
}

bool Machine::checkSuperclass(const ClassLayout& layout, const Class* superclass) {
    const std::string subject = "Class '" + layout.name + "' ";
    // The null test has to come first because the later ones read the superclass. The field limit
    // counts both parts: 250 inherited fields allow 5 more, not 6.
    if (!superclass)
        fail(subject + "cannot inherit from a non-class object.");
    else if (superclass->isBuiltIn)
        fail(subject + "cannot inherit from built-in class '" + superclass->name + "'.");
    else if (superclass->isForeign)
        fail(subject + "cannot inherit from foreign class '" + superclass->name + "'.");
    else if (layout.isForeign && superclass->fieldCount > 0)
        fail("Foreign class '" + layout.name + "' may not inherit from a class with fields.");
    else if (superclass->fieldCount + layout.fieldCount > maxFields)
        fail(subject + "may not have more than 255 fields, including inherited ones.");
    return !error_;
}

void Machine::bindMethod(const Module& module, Instruction instruction) {
    // A null closure marks a foreign method. Only the closure is popped; the class stays on the
    // stack for the instructions that follow.
    Closure* closure = as<Closure>(stack_.back());
    stack_.pop_back();
    Class& type = known<Class>(stack_.back());
    const std::size_t symbol = instruction.operand;
    const bool isStatic = instruction.op != Op::bindMethod;
    // Constructors are called on the class, so like static methods they go to the metaclass.
    Class& target = isStatic ? *type.metaclass : type;

    if (!closure)
        return target.bind(symbol, foreignMethod(module, type, isStatic, symbol));
    // The owner is the class itself even for static methods, since static fields and super calls
    // are looked up from it.
    closure->owner = &type;
    if (instruction.op != Op::bindConstructor)
        return target.bind(symbol, {Method::Kind::script, {closure}});
    target.bind(symbol, {Method::Kind::constructor, {closure}});
    // The same body is bound a second time under a name such as "init new(_)", where it runs on an
    // instance that already exists instead of making one.
    type.bind(signatures.intern(initializerPrefix + signatures.name(symbol)),
              {Method::Kind::script, {closure}});
}

Method Machine::foreignMethod(const Module& module, const Class& type, bool isStatic, std::size_t symbol) {
    const std::string& signature = signatures.name(symbol);
    const auto bind = configuration.bindForeignMethodFn;
    if (const ForeignMethod body = bind ? bind(vm, module.name, type.name, isStatic, signature) : nullptr)
        return {Method::Kind::foreign, {.foreign = body}};
    const std::string& className = isStatic ? type.metaclass->name : type.name;
    fail("Could not find foreign method '" + signature + "' for class " + className + " in module '" +
         module.name + "'.");
    return {};
}

Module* Machine::findModule(std::string_view name) const {
    for (const auto& module : modules_) {
        if (module->name == name)
            return module.get();
    }
    return nullptr;
}

Module& Machine::addModule(std::string_view name) {
    Module& module = *modules_.emplace_back(std::make_unique<Module>(coreModule));
    module.name = name;
    return module;
}

void Machine::importModule(const std::string& name) {
    // A module is listed before its body runs, so an import cycle ends here instead of starting
    // the module again. The null pushed stands where the body's result would otherwise be left.
    if (findModule(name))
        return stack_.push_back({});
    const auto source = configuration.loadModuleFn ? configuration.loadModuleFn(vm, name) : std::nullopt;
    if (!source) {
        fail("Could not load module '" + name + "'.");
        return;
    }
    if (Function* body = compile(*this, addModule(name), *source))
        return enterModuleBody(*body);
    modules_.pop_back(); // so that the next import reports the real error again
    fail("Could not compile module '" + name + "'.");
}

Value Machine::importVariable(const std::string& module, const std::string& name) {
    const auto value = findModule(module)->find(name);
    return value ? *value
                 : fail("Could not find a variable named '" + name + "' in module '" + module + "'.");
}

} // namespace wrenvm
