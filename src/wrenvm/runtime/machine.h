#pragma once

#include "wrenvm/runtime/heap.h"

namespace wrenvm {

/// The two root classes, and those of the values that do not carry one. The core library fills them in.
struct BuiltInClasses {
    Class *object, *type, *null, *boolean, *number, *string, *list, *map, *range, *closure;
};

/// Runs bytecode. Calls, imports among them, are frames on the heap: the machine itself never recurses.
class Machine {
public:
    Machine(Vm& itsVm, const Configuration& itsConfiguration)
        : vm(itsVm), configuration(itsConfiguration), heap(configuration) {}

    InterpretResult interpret(Module& module, std::string_view source);
    bool isRunning() const { return isRunning_; }

    Module* findModule(std::string_view name) const;

    /// A new module, which starts with the variables of the core library.
    Module& addModule(std::string_view name);

    Class& classOf(Value value) const;

    /// Raises a runtime error, unless the current instruction already has. Returns null, for convenience.
    Value fail(std::string message);
    bool hasFailed() const { return error_.has_value(); }

    /// Each of these raises an error when the answer is no.
    bool checkKey(Value key);
    bool checkRoomFor(double bytes);

    void setEntry(Map& map, Value key, Value value);
    void report(ErrorType type, const std::string& module, int line, const std::string& message);
    void collectGarbage();

    Vm& vm;
    const Configuration configuration;
    Heap heap;
    SymbolTable signatures;
    Module coreModule;
    BuiltInClasses builtIn{};

private:
    struct Frame {
        Closure* closure;
        const Instruction* next;
        std::size_t base; ///< where its slot 0 lies on the stack
    };

    // machine.cpp
    void run();
    void execute(Frame& frame, Instruction instruction);
    Value pop();
    void dropSlotsFrom(std::size_t slot);
    Value& captured(const Frame& frame, std::size_t index);
    Value& popField(const Frame& frame, std::size_t index);
    void addElement();
    void addEntry();
    void checkpoint();
    void collectGarbageIfDue();
    void call(const Class& type, Instruction instruction);
    void callReceiver(std::size_t base);
    void construct(Closure& initializer, std::size_t base);
    void enter(Closure& closure, std::size_t base);
    void enterModuleBody(Function& body);
    void finishCall(std::size_t base, Value result);
    void reportRuntimeError();

    // definitions.cpp
    Closure* newClosure(const Frame& frame, Function& function);
    Cell* cellFor(std::size_t slot);
    Value newClass(const Module& module, const ClassLayout& layout, Value superclass);
    bool checkSuperclass(const ClassLayout& layout, const Class* superclass);
    void bindMethod(const Module& module, Instruction instruction);
    Method foreignMethod(const Module& module, const Class& type, bool isStatic, std::size_t symbol);
    void importModule(const std::string& name);
    Value importVariable(const std::string& module, const std::string& name);

    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<Value> stack_;
    std::vector<Frame> frames_;
    std::vector<Cell*> openCells_; ///< those whose variable is still on the stack, by slot
    std::optional<std::string> error_;
    std::uint64_t steps_ = 0;
    bool isRunning_ = false;
};

} // namespace wrenvm
