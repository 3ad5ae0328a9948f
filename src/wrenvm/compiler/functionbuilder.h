#pragma once

#include "wrenvm/compiler/tokenstream.h"
#include "wrenvm/runtime/objects.h"

namespace wrenvm {

enum class FunctionKind { moduleBody, block, method, initializer };

/// How to read and write one variable.
struct Variable {
    Op load, store;
    std::size_t index;
};

/// One function under construction: its code so far, the locals in scope and the loops it is inside.
/// Between statements the frame holds exactly the locals, so a local's position is its slot.
class FunctionBuilder {
public:
    FunctionBuilder(Function& itsFunction, FunctionKind itsKind, FunctionBuilder* enclosing,
                    TokenStream& tokens);

    void emit(Op op, std::size_t operand = 0, std::size_t argumentCount = 0);
    void emitConstant(Value value) { emit(Op::constant, addConstant(value)); }
    std::size_t addConstant(Value value);

    /// Emits a jump forwards and returns its position, for `land` to point it at the next instruction.
    std::size_t emitJump(Op op);
    void land(std::size_t jump);

    bool isTopLevel() const { return kind == FunctionKind::moduleBody && scopeStarts_.empty(); }
    void beginScope() { scopeStarts_.push_back(locals_.size()); }
    void endScope();

    /// Names the value on top of the stack and returns its slot.
    std::size_t declareLocal(std::string_view name, const Token& place);

    /// A local of this function, or one captured from around it. Methods capture nothing.
    std::optional<Variable> resolve(std::string_view name);

    /// A loop runs from `beginLoop` to `endLoop`, which jumps back.
    void beginLoop() { loops_.push_back({function.code.size(), locals_.size(), {}}); }
    bool isInLoop() const { return !loops_.empty(); }
    void emitLoopExitIfFalse() { loops_.back().exits.push_back(emitJump(Op::jumpIfFalse)); }
    void emitBreak();
    void emitContinue();
    void endLoop();

    Function& function;
    const FunctionKind kind;

private:
    struct Loop {
        std::size_t start, localCount;
        std::vector<std::size_t> exits;
    };

    bool isMethod() const { return kind == FunctionKind::method || kind == FunctionKind::initializer; }
    void dropLocalsFrom(std::size_t slot);

    FunctionBuilder* enclosing_;
    TokenStream& tokens_;
    std::vector<std::string_view> locals_;
    std::vector<std::size_t> scopeStarts_;
    std::vector<Loop> loops_;
};

} // namespace wrenvm
