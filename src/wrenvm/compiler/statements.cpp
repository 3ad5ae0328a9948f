// Modules, function bodies, definitions and statements.

#include "wrenvm/compiler/compiler.h"
#include "wrenvm/compiler/parser.h"

#include <algorithm>

namespace wrenvm {

namespace {

// Keeps the parser within some 45 KB of native stack.
constexpr int maxNestingDepth = 160;

} // namespace

Function* compile(Machine& machine, Module& module, std::string_view source) {
    return Parser(machine, module, source).compileModule();
}

Parser::Parser(Machine& machine, Module& module, std::string_view source)
    : machine_(machine), module_(module), tokens_(source, machine.configuration.acceptSemicolons) {}

// The 161st level fails. That only puts the stream at its end and unwinds nothing, so the callers
// return in the normal way and each destructor still takes back its own level.
Parser::Nesting::Nesting(Parser& parser) : parser_(parser) {
    if (++parser.depth_ > maxNestingDepth)
        parser.tokens_.fail("Code is nested too deeply.");
}

// Compiles the whole source into one function that ends by returning null, and gives a null
// pointer after an error. The module may hold variables already; their number is kept so that a
// failed compile takes back just the names it added.
Function* Parser::compileModule() {
    const std::size_t earlierVariables = module_.symbols.size();
    beginFunction(FunctionKind::moduleBody);
    code().function.name = "(script)";
    tokens_.skipNewline();
    while (!tokens_.atEnd()) {
        definition();
        if (!tokens_.match(TokenKind::newline))
            tokens_.expect(TokenKind::end, "Expect end of file.");
    }
    emitImplicitResult();
    code().emit(Op::returnValue);
    // Names still waiting here never got a definition. The first one is the earliest use, and
    // failAt() changes nothing if an error is already on record.
    if (!forwardUses_.empty())
        tokens_.failAt(forwardUses_.front(), {"Variable is used but not defined."});

    const auto& error = tokens_.error();
    if (error) {
        module_.symbols.truncate(earlierVariables);
        machine_.report(ErrorType::compile, module_.name, error->line, error->message);
    }
    // The index of a symbol is also its place among the variables, so both must have the same
    // size, whether names were added or cut off.
    module_.variables.resize(module_.symbols.size());
    return error ? nullptr : &endFunction();
}

void Parser::beginFunction(FunctionKind kind) {
    // The enclosing builder is fetched before the push, since code() means the new one afterwards.
    // The pointer stays good as the vector grows, because the vector holds its builders through
    // unique_ptr.
    FunctionBuilder* enclosing = functions_.empty() ? nullptr : &code();
    Function* function = machine_.heap.make<Function>(module_, "");
    functions_.push_back(std::make_unique<FunctionBuilder>(*function, kind, enclosing, tokens_));
}

void Parser::functionBody() {
    // `{ 1 + 2 }` returns 3 because blockBody() leaves the value on the stack. With the expression
    // on a line of its own it is a statement, its value is popped and null is returned. An
    // initializer returns `this` in either case.
    const bool isExpression = blockBody();
    if (!isExpression || code().kind == FunctionKind::initializer)
        emitImplicitResult();
    code().emit(Op::returnValue);
}

void Parser::emitImplicitResult() {
    if (code().kind == FunctionKind::initializer)
        loadThis();
    else
        code().emitConstant({});
}

Function& Parser::endFunction() {
    Function& function = code().function;
    machine_.heap.noteGrowth(function.byteSize() - sizeof function);
    functions_.pop_back();
    return function;
}

void Parser::emitClosure(const Signature& signature) {
    // The kind is read first, since endFunction() pops the builder. From then on code() is the
    // enclosing function, which receives the instruction that makes the closure.
    const bool isBlock = code().kind == FunctionKind::block;
    Function& function = endFunction();
    function.name = signature.text() + (isBlock ? " block argument" : "");
    code().emit(Op::newClosure, code().addConstant(&function));
}

// What follows a "{": statements on lines of their own, or a single expression on the same line, whose value
// stays on the stack. Returns whether it was the latter.
bool Parser::blockBody() {
    const bool isExpression = !tokens_.match(TokenKind::newline) && !tokens_.peek().is("}");
    if (isExpression)
        expression();
    // The end of the tokens must stop the loop too: after an error or a missing brace no `}` would
    // ever come.
    while (!isExpression && !tokens_.peek().is("}") && !tokens_.atEnd()) {
        definition();
        tokens_.expect(TokenKind::newline, "Expect newline after statement.");
    }
    tokens_.expect("}", "Expect '}' at end of block.");
    return isExpression;
}

void Parser::definition() {
    if (tokens_.match("class")) {
        classDefinition(false);
    } else if (tokens_.match("foreign")) {
        tokens_.expect("class", "Expect 'class' after 'foreign'.");
        classDefinition(true);
    } else if (tokens_.match("import")) {
        importDefinition();
    } else if (tokens_.match("var")) {
        variableDefinition();
    } else {
        statement();
    }
}

void Parser::variableDefinition() {
    const Token name = tokens_.expect(TokenKind::name, "Expect variable name.");
    if (!matchAssignment(true))
        code().emitConstant({});
    // The name is declared after its initializer is compiled, so it is not in scope there yet.
    defineVariable(name);
    tokens_.match(";");
}

void Parser::importDefinition() {
    tokens_.skipNewline();
    const Value module =
        newString(tokens_.expect(TokenKind::string, "Expect a string after 'import'.").content);
    code().emit(Op::importModule, code().addConstant(module));
    code().emit(Op::pop);
    // `import "m" for A as B, C` stores the module's A as B, and its C under its own name. Without
    // `for`, the module is imported and no variable is defined.
    for (bool hasMore = tokens_.match("for"); hasMore; hasMore = tokens_.match(",")) {
        tokens_.skipNewline();
        const Token name = tokens_.expect(TokenKind::name, "Expect variable name.");
        code().emitConstant(module);
        code().emit(Op::importVariable, code().addConstant(newString(name.text)));
        defineVariable(tokens_.match("as") ? tokens_.expect(TokenKind::name, "Expect variable name.") : name);
    }
    tokens_.match(";");
}

// Makes the value on top of the stack a new variable of the current scope.
void Parser::defineVariable(const Token& name) {
    if (name.text.size() > maxNameLength)
        tokens_.failAt(name, {"Variable name cannot be longer than 64 characters."});
    // At the top level the value is stored in the module and popped. Elsewhere it stays on the
    // stack, and its place there becomes the local.
    if (code().isTopLevel())
        defineModuleVariable(name);
    else
        code().declareLocal(name.text, name);
}

void Parser::defineModuleVariable(const Token& name) {
    // Forward uses are looked up first: moduleVariable() has already interned such a name, so the
    // check for duplicates would take it for a defined one.
    const auto use = std::find_if(forwardUses_.begin(), forwardUses_.end(),
                                  [&](const Token& used) { return used.text == name.text; });
    if (use != forwardUses_.end()) {
        if (startsInLowerCase(name.text))
            tokens_.failAt(name, {"Variable '", name.text,
                                  "' referenced before this definition (first use at line ",
                                  std::to_string(use->line), ")."});
        forwardUses_.erase(use);
    } else if (module_.symbols.find(name.text)) {
        tokens_.failAt(name, {"Module variable is already defined."});
    }
    code().emit(Op::storeModuleVariable, module_.symbols.intern(name.text));
    code().emit(Op::pop);
}

// An unknown name is taken on trust: its definition may come further down.
std::size_t Parser::moduleVariable(const Token& name) {
    // This has to come before intern(), which makes the name known. So a name is recorded once, at
    // its first use, and one erase in defineModuleVariable() settles it.
    if (!module_.symbols.find(name.text))
        forwardUses_.push_back(name);
    return module_.symbols.intern(name.text);
}

void Parser::statement() {
    const Nesting nesting(*this);
    if (tokens_.match("if")) {
        ifStatement();
    } else if (tokens_.match("while")) {
        whileStatement();
    } else if (tokens_.match("for")) {
        forStatement();
    } else if (tokens_.match("return")) {
        returnStatement();
    } else if (tokens_.match("{")) {
        blockStatement();
    } else if (tokens_.match("break")) {
        if (checkInLoop())
            code().emitBreak();
    } else if (tokens_.match("continue")) {
        if (checkInLoop())
            code().emitContinue();
    } else {
        expression();
        code().emit(Op::pop);
    }
    tokens_.match(";");
}

void Parser::blockStatement() {
    code().beginScope();
    if (blockBody())
        code().emit(Op::pop);
    code().endScope();
}

// A chain of "else if" is a loop here, so that its length does not count as nesting.
void Parser::ifStatement() {
    // In `if (a) x else if (b) y else z`, x and y each end with a jump to the end. The jumps are
    // collected because their target is unknown until the chain is complete.
    std::vector<std::size_t> jumpsToEnd;
    for (bool hasCondition = true; hasCondition;) {
        tokens_.expect("(", "Expect '(' after 'if'.");
        parenthesized("Expect ')' after if condition.");
        const std::size_t skip = code().emitJump(Op::jumpIfFalse);
        statement();
        const bool hasElse = tokens_.match("else");
        if (hasElse)
            jumpsToEnd.push_back(code().emitJump(Op::jump));
        // Landing after the jump just emitted sends a false condition into the else branch;
        // landing before it would skip that branch.
        code().land(skip);
        hasCondition = hasElse && tokens_.match("if");
        if (hasElse && !hasCondition)
            statement();
    }
    for (const std::size_t jump : jumpsToEnd)
        code().land(jump);
}

void Parser::whileStatement() {
    code().beginLoop();
    tokens_.expect("(", "Expect '(' after 'while'.");
    parenthesized("Expect ')' after while condition.");
    code().emitLoopExitIfFalse();
    statement();
    code().endLoop();
}

// Compiles to this, so that each turn has a variable of its own for closures to capture:
//
//     while (iterator = sequence.iterate(iterator)) {
//         var name = sequence.iteratorValue(iterator)
//         body
//     }
void Parser::forStatement() {
    tokens_.expect("(", "Expect '(' after 'for'.");
    const Token name = tokens_.expect(TokenKind::name, "Expect for loop variable name.");
    tokens_.expect("in", "Expect 'in' after loop variable.");
    // The outer scope holds two locals whose names no source can spell. The sequence is compiled
    // before the loop variable exists, and is evaluated once.
    code().beginScope();
    parenthesized("Expect ')' after loop expression.");
    const std::size_t sequence = code().declareLocal("(sequence)", name);
    // Null asks the sequence for its first position. A list of two elements answers iterate() with
    // 0, then 1, then false.
    code().emitConstant({});
    const std::size_t iterator = code().declareLocal("(iterator)", name);
    const auto askSequence = [&](std::string_view method) {
        code().emit(Op::loadLocal, sequence);
        code().emit(Op::loadLocal, iterator);
        emitCall(Signature::method(method, 1));
    };

    code().beginLoop();
    askSequence("iterate");
    code().emit(Op::storeLocal, iterator);
    code().emitLoopExitIfFalse();
    askSequence("iteratorValue");
    code().beginScope();
    defineVariable(name);
    statement();
    code().endScope();
    code().endLoop();
    code().endScope();
}

void Parser::returnStatement() {
    if (tokens_.peek().kind == TokenKind::newline || tokens_.peek().is(";") || tokens_.atEnd()) {
        emitImplicitResult();
    } else {
        if (code().kind == FunctionKind::initializer)
            tokens_.fail("A constructor cannot return a value.");
        expression();
    }
    code().emit(Op::returnValue);
}

bool Parser::checkInLoop() {
    // The reference survives failAt(), which replaces only the upcoming token. The result keeps
    // the caller from emitting a jump that has no loop to belong to.
    const Token& keyword = tokens_.previous();
    if (!code().isInLoop())
        tokens_.failAt(keyword, {"Cannot use '", keyword.text, "' outside of a loop."});
    return code().isInLoop();
}

} // namespace wrenvm
