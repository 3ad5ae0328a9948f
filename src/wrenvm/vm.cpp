/*
 * Forwards the embedder's calls to the machine, which holds the modules, the heap and the running
 * state. Modules are found by name and created on first interpretation. The functions that make
 * instances check the class first and return null if it does not suit.
 */
#include "wrenvm/vm.h"

#include "wrenvm/core/core.h"
#include "wrenvm/runtime/machine.h"

#include <algorithm>

namespace wrenvm {

Vm::Vm(const Configuration& configuration) : machine_(std::make_unique<Machine>(*this, configuration)) {
    // Runs once `machine_` is set, so code that reaches back through the machine's `vm` finds it.
    loadCoreLibrary(*machine_);
}

// Defined here because `unique_ptr` needs the complete `Machine` to delete it.
Vm::~Vm() = default;

InterpretResult Vm::interpret(std::string_view module, std::string_view source) {
    // Refused before any module is added, and without a call to `errorFn`.
    if (isRunning())
        return InterpretResult::runtimeError;
    Module* known = machine_->findModule(module);
    return machine_->interpret(known ? *known : machine_->addModule(module), source);
}

bool Vm::isRunning() const {
    return machine_->isRunning();
}

void* Vm::userData() const {
    return machine_->configuration.userData;
}

bool Vm::hasModule(std::string_view name) const {
    return machine_->findModule(name) != nullptr;
}

Class* Vm::findClass(std::string_view module, std::string_view variable) {
    const Module* home = machine_->findModule(module);
    Class* type = home ? as<Class>(home->find(variable).value_or(Value())) : nullptr;
    // Pinned because the script may later assign something else to the variable.
    if (type)
        machine_->heap.pin(*type);
    return type;
}

Value Vm::fail(std::string message) {
    return machine_->fail(std::move(message));
}

Value Vm::newString(std::string text) {
    return machine_->heap.make<String>(std::move(text));
}

Value Vm::newInstance(Class& type, std::span<const Value> fields) {
    // Too many values would overrun the copy below. Fewer are fine: 2 values for 3 fields leave
    // the third null.
    if (type.isForeign || type.isBuiltIn || type.fieldCount < fields.size())
        return {};
    Instance* instance = machine_->heap.make<Instance>(type);
    std::copy(fields.begin(), fields.end(), instance->fields.begin());
    return instance;
}

// When the class is not foreign, `data` is destroyed on return, which runs its finalizer.
Value Vm::newForeign(Class& type, std::unique_ptr<ForeignData> data) {
    return type.isForeign ? machine_->heap.make<Instance>(type, std::move(data)) : Value();
}

} // namespace wrenvm
