/*
 * Runs compiled code on a stack of values and a stack of call frames. interpret compiles a source,
 * enters its body and lets run execute instructions until no frame is left or an error is set. A
 * call replaces the receiver and arguments with a result, at once for native methods or through a
 * new frame for script ones. A failure is stored as a message, and control returns normally until
 * run sees it. Variables captured by closures live in their stack slots until those slots are
 * dropped.
 */
#include "wrenvm/runtime/machine.h"

#include "wrenvm/compiler/compiler.h"
#include "wrenvm/core/call.h"

namespace wrenvm {

namespace {

// Far beyond any recursion that means to end, and reached within milliseconds by one that does not.
constexpr std::size_t maxFrames = 200'000;
// Tested only on entering a function, so a frame already running can push past it.
constexpr std::size_t maxStackSlots = 2'000'000;

// The trace of a stack overflow would flood the log.
constexpr std::size_t maxTraceLines = 64;

} // namespace

InterpretResult Machine::interpret(Module& module, std::string_view source) {
    isRunning_ = true;
    steps_ = 0;
    InterpretResult result = InterpretResult::compileError;
    if (Function* body = compile(*this, module, source)) {
        enterModuleBody(*body);
        run();
        result = error_ ? InterpretResult::runtimeError : InterpretResult::success;
    }
    // The trace walks frames_, so reporting comes before the clearing. Dropping all slots then
    // closes the open cells, so that closures kept in module variables hold on to their captured
    // values.
    if (error_)
        reportRuntimeError();
    error_.reset();
    frames_.clear();
    dropSlotsFrom(0);
    if (heap.isCollectionDue())
        collectGarbage();
    isRunning_ = false;
    return result;
}

Class& Machine::classOf(Value value) const {
    const Object* object = value.object();
    if (!object)
        return *(value.isNumber() ? builtIn.number : value.isBool() ? builtIn.boolean : builtIn.null);
    switch (object->kind) {
    case ObjectKind::instance: return known<Instance>(value).type;
    case ObjectKind::type: return *known<Class>(value).metaclass;
    case ObjectKind::string: return *builtIn.string;
    case ObjectKind::list: return *builtIn.list;
    case ObjectKind::map: return *builtIn.map;
    case ObjectKind::range: return *builtIn.range;
    default: return *builtIn.closure;
    }
}

Value Machine::fail(std::string message) {
    // The first message wins. The null returned lets callers write `return fail(...)`; the current
    // instruction still finishes before run tests error_.
    if (!error_)
        error_ = std::move(message);
    return {};
}

bool Machine::checkKey(Value key) {
    const bool isValid = Map::isValidKey(key);
    if (!isValid)
        fail("Key must be a value type.");
    return isValid;
}

bool Machine::checkRoomFor(double bytes) {
    const bool fits = bytes <= double(configuration.maxHeapSize);
    if (!fits)
        fail("Out of memory.");
    return fits;
}

void Machine::setEntry(Map& map, Value key, Value value) {
    if (checkKey(key) && map.set(key, value))
        heap.noteGrowth(Map::bytesPerEntry);
}

void Machine::report(ErrorType type, const std::string& module, int line, const std::string& message) {
    if (configuration.errorFn)
        configuration.errorFn(vm, type, module, line, message);
}

void Machine::collectGarbage() {
    heap.mark(coreModule.variables);
    for (const auto& module : modules_)
        heap.mark(module->variables);
    heap.mark(stack_);
    for (const Frame& frame : frames_)
        heap.mark(frame.closure);
    // openCells_ holds plain pointers, so a cell whose closures are all gone must still be marked,
    // or dropSlotsFrom would write to a freed one.
    for (Cell* cell : openCells_)
        heap.mark(cell);
    heap.collect();
}

void Machine::run() {
    while (!frames_.empty() && !error_) {
        if (collectsAtEveryAllocation && (collectGarbageIfDue(), error_))
            break;
        Frame& frame = frames_.back();
        // `next` moves on before the instruction runs, so that a jump can overwrite it and a
        // called function returns to the following instruction. A call can grow frames_ and leave
        // `frame` dangling, so nothing may use it afterwards.
        execute(frame, *frame.next++);
    }
}

inline void Machine::execute(Frame& frame, Instruction instruction) {
    Function& function = frame.closure->function;
    Class* owner = frame.closure->owner;
    const std::size_t operand = instruction.operand;
    const auto constantText = [&]() -> auto& {
        return known<String>(function.constants[operand]).text;
    };
    const auto jumpIf = [&](bool condition) {
        if (condition)
            frame.next = &function.code[operand];
        return condition;
    };
    const auto shortCircuitIf = [&](bool isDecided) {
        if (!jumpIf(isDecided))
            pop();
    };

    switch (instruction.op) {
    case Op::constant: return stack_.push_back(function.constants[operand]);
    case Op::pop: return stack_.pop_back();
    case Op::dropLocals: return dropSlotsFrom(frame.base + operand);

    case Op::loadLocal: return stack_.push_back(stack_[frame.base + operand]);
    case Op::loadCaptured: return stack_.push_back(captured(frame, operand));
    case Op::loadModuleVariable: return stack_.push_back(function.module.variables[operand]);
    case Op::loadStaticField: return stack_.push_back(owner->staticFields[operand]);
    case Op::loadField: return stack_.push_back(popField(frame, operand));
    case Op::storeLocal: stack_[frame.base + operand] = stack_.back(); return;
    case Op::storeCaptured: captured(frame, operand) = stack_.back(); return;
    case Op::storeModuleVariable: function.module.variables[operand] = stack_.back(); return;
    case Op::storeStaticField: owner->staticFields[operand] = stack_.back(); return;
    case Op::storeField: {
        // The instance is popped first, which uncovers the value; that stays on the stack as the
        // result of the assignment.
        Value& field = popField(frame, operand);
        field = stack_.back();
        return;
    }

    case Op::jump: jumpIf(true); return;
    case Op::jumpIfFalse: jumpIf(!pop().isTrue()); return;
    case Op::andJump: return shortCircuitIf(!stack_.back().isTrue());
    case Op::orJump: return shortCircuitIf(stack_.back().isTrue());
    case Op::loop:
        checkpoint();
        // After a failed checkpoint `next` must stay just past this instruction, because
        // reportRuntimeError takes the line from it.
        jumpIf(!error_);
        return;

    case Op::call: return call(classOf(stack_.end()[-1 - instruction.argumentCount]), instruction);
    // The search starts above the class that defines the running method, not above the receiver's
    // class; otherwise a method inherited by a subclass could find itself again.
    case Op::callSuper: return call(*owner->superclass, instruction);
    case Op::callSuperStatic: return call(*owner->metaclass->superclass, instruction);
    // The result is passed by value, so it outlives the slots that finishCall drops.
    case Op::returnValue: finishCall(frame.base, stack_.back()); return frames_.pop_back();

    case Op::newList: return stack_.push_back(heap.make<List>());
    case Op::addElement: return addElement();
    case Op::newMap: return stack_.push_back(heap.make<Map>());
    case Op::addEntry: return addEntry();
    case Op::newClosure:
        return stack_.push_back(newClosure(frame, known<Function>(function.constants[operand])));
    case Op::newClass:
        return stack_.push_back(newClass(function.module, function.classLayouts[operand], pop()));
    case Op::bindMethod:
    case Op::bindStaticMethod:
    case Op::bindConstructor: return bindMethod(function.module, instruction);

    case Op::importModule: return importModule(constantText());
    case Op::importVariable:
        return stack_.push_back(importVariable(known<String>(pop()).text, constantText()));
    }
}

inline Value Machine::pop() {
    const Value top = stack_.back();
    stack_.pop_back();
    return top;
}

inline void Machine::dropSlotsFrom(std::size_t slot) {
    // Cells are sorted by slot, so the loop ends at the first one below `slot`. Each value must
    // move into its cell before the erase, and the reset tells captured to read it there. With
    // cells on 3 and 7, dropping from 5 closes only 7.
    for (; !openCells_.empty() && *openCells_.back()->slot >= slot; openCells_.pop_back()) {
        Cell& cell = *openCells_.back();
        cell.value = stack_[*cell.slot];
        cell.slot.reset();
    }
    stack_.erase(stack_.begin() + slot, stack_.end());
}

Value& Machine::captured(const Frame& frame, std::size_t index) {
    Cell& cell = *frame.closure->cells[index];
    // An open cell refers to the live stack slot, so the function and its closures see each
    // other's writes. The reference holds only until the stack changes size.
    return cell.slot ? stack_[*cell.slot] : cell.value;
}

Value& Machine::popField(const Frame& frame, std::size_t index) {
    // An operand counts only the fields of the class that defines the method: with 2 inherited
    // fields, operand 1 means fields[3].
    const std::size_t inheritedCount = frame.closure->owner->superclass->fieldCount;
    return known<Instance>(pop()).fields[inheritedCount + index];
}

void Machine::addElement() {
    const Value element = pop();
    known<List>(stack_.back()).elements.push_back(element);
    heap.noteGrowth(sizeof element);
}

void Machine::addEntry() {
    const Value value = pop();
    const Value key = pop();
    setEntry(known<Map>(stack_.back()), key, value);
}

// Every call and every turn of a loop passes here, so no script runs or allocates for long unseen.
inline void Machine::checkpoint() {
    // With maxSteps at 1000 the 1001st step fails. interpret resets the count, and the modules it
    // imports share it.
    if (++steps_ > configuration.maxSteps)
        fail("Script ran for too long.");
    collectGarbageIfDue();
}

// What survives a collection is what the script holds, so that is what is measured against its limit.
inline void Machine::collectGarbageIfDue() {
    if (heap.isCollectionDue()) {
        collectGarbage();
        checkRoomFor(double(heap.bytes()));
    }
}

void Machine::call(const Class& type, Instruction instruction) {
    // A collection can happen here, while the receiver and arguments are still on the stack and so
    // stay alive. With 10 slots and 2 arguments, the base below is 7.
    checkpoint();
    if (error_)
        return;
    const std::size_t base = stack_.size() - 1 - instruction.argumentCount;
    const Slots slots = Slots(stack_).subspan(base);
    const Method method = type.find(instruction.operand);
    switch (method.kind) {
    case Method::Kind::primitive: {
        Call context(*this, slots);
        return finishCall(base, method.primitive(context));
    }
    case Method::Kind::foreign: return finishCall(base, method.foreign(vm, slots));
    case Method::Kind::script: return enter(*method.closure, base);
    case Method::Kind::constructor: return construct(*method.closure, base);
    case Method::Kind::callReceiver: return callReceiver(base);
    case Method::Kind::missing:
        fail(type.name + " does not implement '" + signatures.name(instruction.operand) + "'.");
    }
}

void Machine::callReceiver(std::size_t base) {
    Closure& closure = known<Closure>(stack_[base]);
    // Surplus arguments are dropped so that locals follow the parameters directly: base 4, arity 1
    // and 3 arguments fill 8 slots, and those from 6 on go.
    const std::size_t end = base + 1 + closure.function.arity;
    if (stack_.size() < end) {
        fail("Function expects more arguments.");
        return;
    }
    dropSlotsFrom(end);
    enter(closure, base);
}

void Machine::construct(Closure& initializer, std::size_t base) {
    Class& type = known<Class>(stack_[base]);
    if (type.isForeign && !type.allocator) {
        fail("Foreign class '" + type.name + "' has no allocator.");
        return;
    }
    auto data = type.isForeign ? type.allocator(vm, Slots(stack_).subspan(base)) : nullptr;
    // The allocator sees the class in the first slot; only then does the new instance take that
    // place, as the receiver of the initializer.
    stack_[base] = heap.make<Instance>(type, std::move(data));
    enter(initializer, base);
}

void Machine::enter(Closure& closure, std::size_t base) {
    if (frames_.size() >= maxFrames || stack_.size() >= maxStackSlots)
        fail("Stack overflow.");
    if (!error_)
        frames_.push_back({&closure, closure.function.code.data(), base});
}

void Machine::enterModuleBody(Function& body) {
    // A module body belongs to no class, so its owner is null, and the closure itself fills the
    // receiver's slot.
    Closure* closure = heap.make<Closure>(body, nullptr);
    stack_.push_back(closure);
    enter(*closure, stack_.size() - 1);
}

inline void Machine::finishCall(std::size_t base, Value result) {
    dropSlotsFrom(base);
    stack_.push_back(result);
}

void Machine::reportRuntimeError() {
    report(ErrorType::runtime, "", -1, *error_);
    std::size_t lineCount = 0;
    for (auto frame = frames_.rbegin(); frame != frames_.rend() && lineCount < maxTraceLines; ++frame) {
        const Function& function = frame->closure->function;
        if (&function.module == &coreModule)
            continue;
        // `next` is one past the instruction in progress: at index 5 the line belongs to
        // instruction 4. In calling frames that instruction is the call.
        const int line = function.lines[frame->next - function.code.data() - 1];
        report(ErrorType::stackTrace, function.module.name, line, function.name);
        ++lineCount;
    }
}

} // namespace wrenvm
