/*
 * Emits the instructions of one function while tracking at compile time which stack slot each
 * local occupies. Scopes and loops remember how many locals existed when they began, so leaving
 * one can drop the rest. Forward jumps are emitted without a target and patched later by their
 * position in the code. Names not found locally are sought through the enclosing builders, which
 * records captures on the way.
 */
#include "wrenvm/compiler/functionbuilder.h"

#include <algorithm>

namespace wrenvm {

namespace {

constexpr std::size_t maxLocals = 256;

} // namespace

FunctionBuilder::FunctionBuilder(Function& itsFunction, FunctionKind itsKind, FunctionBuilder* enclosing,
                                 TokenStream& tokens)
    : function(itsFunction), kind(itsKind), enclosing_(enclosing), tokens_(tokens) {
    // Occupies slot 0, so the first declared local gets slot 1. "(closure)" cannot be written as a
    // name and thus never resolves.
    locals_.push_back(isMethod() ? "this" : "(closure)");
}

void FunctionBuilder::emit(Op op, std::size_t operand, std::size_t argumentCount) {
    function.code.push_back({op, std::uint8_t(argumentCount), std::uint32_t(operand)});
    function.lines.push_back(tokens_.previous().line);
}

std::size_t FunctionBuilder::addConstant(Value value) {
    function.constants.push_back(value);
    return function.constants.size() - 1;
}

std::size_t FunctionBuilder::emitJump(Op op) {
    emit(op);
    return function.code.size() - 1;
}

void FunctionBuilder::land(std::size_t jump) {
    function.code[jump].operand = std::uint32_t(function.code.size());
}

void FunctionBuilder::endScope() {
    dropLocalsFrom(scopeStarts_.back());
    locals_.resize(scopeStarts_.back());
    scopeStarts_.pop_back();
}

void FunctionBuilder::dropLocalsFrom(std::size_t slot) {
    if (slot < locals_.size())
        emit(Op::dropLocals, slot);
}

std::size_t FunctionBuilder::declareLocal(std::string_view name, const Token& place) {
    // Searches the innermost scope alone, so an inner scope may shadow an outer name.
    const auto scope = locals_.begin() + (scopeStarts_.empty() ? 0 : scopeStarts_.back());
    if (std::find(scope, locals_.end(), name) != locals_.end())
        tokens_.failAt(place, {"Variable is already declared in this scope."});
    if (locals_.size() == maxLocals)
        tokens_.failAt(place, {"Cannot declare more than 256 variables in one scope."});
    locals_.push_back(name);
    return locals_.size() - 1;
}

std::optional<Variable> FunctionBuilder::resolve(std::string_view name) {
    if (const auto local = std::find(locals_.rbegin(), locals_.rend(), name); local != locals_.rend())
        return Variable{Op::loadLocal, Op::storeLocal, std::size_t(locals_.rend() - local - 1)};

    const auto outer = kind == FunctionKind::block ? enclosing_->resolve(name) : std::nullopt;
    if (!outer)
        return std::nullopt;
    // True means a local slot of the enclosing function, false an index into that function's own
    // captures. The recursion adds a capture to every block in between.
    const Capture capture{outer->load == Op::loadLocal, outer->index};
    auto& captures = function.captures;
    const std::size_t index = std::find(captures.begin(), captures.end(), capture) - captures.begin();
    if (index == captures.size())
        captures.push_back(capture);
    return Variable{Op::loadCaptured, Op::storeCaptured, index};
}

void FunctionBuilder::emitBreak() {
    // Emits the drop but keeps `locals_`, since the statements after the break are still compiled
    // with them in scope.
    dropLocalsFrom(loops_.back().localCount);
    loops_.back().exits.push_back(emitJump(Op::jump));
}

void FunctionBuilder::emitContinue() {
    dropLocalsFrom(loops_.back().localCount);
    emit(Op::loop, loops_.back().start);
}

void FunctionBuilder::endLoop() {
    emit(Op::loop, loops_.back().start);
    // Exits land behind the backward jump just emitted; landing them earlier would restart the
    // loop.
    for (const std::size_t exit : loops_.back().exits)
        land(exit);
    loops_.pop_back();
}

} // namespace wrenvm
