// Expressions, by precedence climbing. Operators are method calls, but for "&&", "||", "?:" and "=".

#include "wrenvm/compiler/parser.h"

namespace wrenvm {

namespace {

struct BinaryOperator {
    std::string_view text;
    Precedence precedence;
};

// The order of the entries is free, since Token::is compares whole texts and ".." cannot match
// "...". "&&", "||" and "?" are absent because they compile to jumps; binaryPrecedence answers
// `none` for them and continuation tests for them itself.
constexpr BinaryOperator binaryOperators[] = {
    {"*", Precedence::factor},      {"/", Precedence::factor},      {"%", Precedence::factor},
    {"+", Precedence::term},        {"-", Precedence::term},        {"..", Precedence::range},
    {"...", Precedence::range},     {"<<", Precedence::shift},      {">>", Precedence::shift},
    {"&", Precedence::bitwiseAnd},  {"^", Precedence::bitwiseXor},  {"|", Precedence::bitwiseOr},
    {"<", Precedence::comparison},  {"<=", Precedence::comparison}, {">", Precedence::comparison},
    {">=", Precedence::comparison}, {"is", Precedence::typeTest},   {"==", Precedence::equality},
    {"!=", Precedence::equality},
};

// Used for right operands, so that operators group to the left. In "a - b - c" the right side of
// the first "-" is parsed one level above `term`, stops at the second "-" and leaves it to the
// loop outside, which gives (a - b) - c. This needs the enumerators of Precedence to rise in steps
// of one.
constexpr Precedence tighterThan(Precedence precedence) {
    return Precedence(int(precedence) + 1);
}

} // namespace

// `none` has to rank below each level passed to continuation as `weakest`, or a token that is no
// operator would be compiled as a call.
Precedence binaryPrecedence(const Token& token) {
    for (const auto& [text, precedence] : binaryOperators) {
        if (token.is(text))
            return precedence;
    }
    return Precedence::none;
}

bool isUnaryOperator(const Token& token) {
    return token.is("-") || token.is("!") || token.is("~") || token.is("$");
}

// Spells out shape and arity, so that methods of one name stay distinct: the getter "a", "a()"
// without arguments, "a(_,_)" with two, the setter "a=(_)" and the subscript setter "[_]=(_)". The
// assigned value is not counted in `arity`.
std::string Signature::text() const {
    std::string result = isInitializer ? initializerPrefix : "";
    result += name;
    if (shape != Shape::getter) {
        result += shape == Shape::method ? '(' : '[';
        for (int i = 0; i < arity; ++i)
            result += i == 0 ? "_" : ",_";
        result += shape == Shape::method ? ')' : ']';
    }
    return isSetter ? result + "=(_)" : result;
}

// Takes in every operator that binds at least as tightly as `weakest`.
void Parser::expression(Precedence weakest) {
    const Nesting nesting(*this);
    // In "a + b = c" the operand b is parsed at a tighter level than this, so it leaves the "="
    // unread.
    const bool canAssign = weakest <= Precedence::conditional;
    // Leaves one value on the stack, which each round of the loop replaces by its own result.
    operand(canAssign);
    while (continuation(weakest, canAssign)) {
    }
}

void Parser::operand(bool canAssign) {
    const Token& token = tokens_.next();
    switch (token.kind) {
    case TokenKind::number: return code().emitConstant(token.number);
    case TokenKind::string: return code().emitConstant(newString(token.content));
    case TokenKind::interpolation: return interpolation();
    case TokenKind::name: return bareName(canAssign);
    case TokenKind::field: return field(canAssign);
    case TokenKind::staticField: return staticField(canAssign);
    default: return symbolOperand(canAssign);
    }
}

void Parser::symbolOperand(bool canAssign) {
    const Token& token = tokens_.previous();
    if (token.is("("))
        return parenthesized("Expect ')' after expression.");
    if (token.is("["))
        return listLiteral();
    if (token.is("{"))
        return mapLiteral();
    if (token.is("true") || token.is("false"))
        return code().emitConstant(token.is("true"));
    if (token.is("null"))
        return code().emitConstant({});
    if (token.is("this"))
        return loadThis();
    if (token.is("super"))
        return superCall(canAssign);
    if (!isUnaryOperator(token))
        return tokens_.fail("Expected expression.");
    // Takes the operator's text now, because previous() is another token once the operand has been
    // read. The binary form of "-" goes through Signature::method instead and so calls "-(_)", a
    // different method.
    const Signature signature{token.text};
    tokens_.skipNewline();
    expression(Precedence::unary);
    emitCall(signature);
}

// Extends the operand on the stack by one call or operator. Returns false when none follows.
bool Parser::continuation(Precedence weakest, bool canAssign) {
    // Calls and subscripts are taken whatever `weakest` is, which makes them bind tighter than the
    // operators: "-a.b" negates the result of a.b.
    if (tokens_.match(".")) {
        dottedCall(Op::call, canAssign);
    } else if (tokens_.match("[")) {
        subscript(canAssign);
    } else if (const Precedence precedence = binaryPrecedence(tokens_.peek()); precedence >= weakest) {
        const std::string_view name = tokens_.next().text;
        tokens_.skipNewline();
        // In "1 + 2 * 3" this call reads the 2 and also the "*", which binds tighter, so the
        // product is on the stack before "+(_)" is called.
        expression(tighterThan(precedence));
        emitCall(Signature::method(name, 1));
    } else if (weakest <= Precedence::logicalAnd && tokens_.match("&&")) {
        shortCircuit(Op::andJump, Precedence::logicalAnd);
    } else if (weakest <= Precedence::logicalOr && tokens_.match("||")) {
        shortCircuit(Op::orJump, Precedence::logicalOr);
    } else if (weakest <= Precedence::assignment && tokens_.match("?")) {
        conditional();
    } else {
        return false;
    }
    return true;
}

// What follows a "(", up to and with its ")".
void Parser::parenthesized(std::string_view unclosedMessage) {
    tokens_.skipNewline();
    expression();
    tokens_.skipNewline();
    tokens_.expect(")", unclosedMessage);
}

void Parser::conditional() {
    tokens_.skipNewline();
    const std::size_t toElse = code().emitJump(Op::jumpIfFalse);
    expression(Precedence::conditional);
    tokens_.expect(":", "Expect ':' after then branch of conditional operator.");
    tokens_.skipNewline();
    // Emitted before `toElse` lands, so that a false condition skips this jump too. With
    // jumpIfFalse at 5 and branches of one instruction each, the jump is at 7, `toElse` lands at 8
    // and `toEnd` at 9.
    const std::size_t toEnd = code().emitJump(Op::jump);
    code().land(toElse);
    expression();
    code().land(toEnd);
}

// On a jump the left value stays as the result; otherwise the right operand supplies it. "a && b
// && c" groups to the left, so the first jump lands on the second andJump, which tests the same
// value again and jumps on to the end.
void Parser::shortCircuit(Op jump, Precedence precedence) {
    tokens_.skipNewline();
    const std::size_t toEnd = code().emitJump(jump);
    expression(tighterThan(precedence));
    code().land(toEnd);
}

// "a%(b)c" is ["a", b, "c"].join().
void Parser::interpolation() {
    // Reads previous(), so it must run directly after the token that holds the text was consumed.
    const auto addText = [&] {
        code().emitConstant(newString(tokens_.previous().content));
        code().emit(Op::addElement);
    };
    constexpr std::string_view unfinished = "Expect end of string interpolation.";
    code().emit(Op::newList);
    // The lexer has already consumed the "(" as part of the interpolation token, so parenthesized
    // starts behind it. Empty pieces of text are added as well: "%(b)" gives ["", b, ""].
    do {
        addText();
        parenthesized(unfinished);
        code().emit(Op::addElement);
    } while (tokens_.match(TokenKind::interpolation));
    tokens_.expect(TokenKind::string, unfinished);
    addText();
    emitCall(Signature::method("join", 0));
}

void Parser::listLiteral() {
    code().emit(Op::newList);
    // The test after each comma allows a trailing one: in "[1, 2,]" it finds the "]" and ends the
    // loop. An empty list never enters it.
    for (bool more = hasItemBefore("]"); more; more = tokens_.match(",") && hasItemBefore("]")) {
        expression();
        code().emit(Op::addElement);
    }
    tokens_.skipNewline();
    tokens_.expect("]", "Expect ']' after list elements.");
}

void Parser::mapLiteral() {
    code().emit(Op::newMap);
    for (bool more = hasItemBefore("}"); more; more = tokens_.match(",") && hasItemBefore("}")) {
        // At this level a "?" is not taken, so the next ":" belongs to the map. A key such as a
        // sum needs parentheses.
        expression(Precedence::unary);
        tokens_.expect(":", "Expect ':' after map key.");
        tokens_.skipNewline();
        expression();
        code().emit(Op::addEntry);
    }
    tokens_.skipNewline();
    tokens_.expect("}", "Expect '}' after map entries.");
}

// Only peeks at the closer, which leaves it for the caller's `expect`.
bool Parser::hasItemBefore(std::string_view closer) {
    tokens_.skipNewline();
    return !tokens_.peek().is(closer);
}

// Locals win over everything. Inside a class a lower-case name is then a call on `this`, even if a
// module variable has the same name.
void Parser::bareName(bool canAssign) {
    const Token name = tokens_.previous();
    if (const auto local = code().resolve(name.text)) {
        access(*local, canAssign);
    } else if (!classes_.empty() && startsInLowerCase(name.text)) {
        loadThis();
        // Takes the name from previous(), so no token may be consumed between the name and this
        // call.
        namedCall(Op::call, canAssign);
    } else {
        access({Op::loadModuleVariable, Op::storeModuleVariable, moduleVariable(name)}, canAssign);
    }
}

// Compiles "= value" if it follows.
bool Parser::matchAssignment(bool canAssign) {
    if (!canAssign || !tokens_.match("="))
        return false;
    tokens_.skipNewline();
    expression();
    return true;
}

void Parser::access(Variable variable, bool canAssign) {
    // The value must be compiled before the store is emitted. "a = b = 3" becomes the constant,
    // the store to b and the store to a, which relies on a store leaving its value on the stack.
    const Op op = matchAssignment(canAssign) ? variable.store : variable.load;
    code().emit(op, variable.index);
}

void Parser::dottedCall(Op op, bool canAssign) {
    tokens_.skipNewline();
    tokens_.expect(TokenKind::name, "Expect method name after '.'.");
    namedCall(op, canAssign);
}

// With "=" the call becomes a setter and takes no argument list: "a.b = 3" calls "b=(_)" on a.
void Parser::namedCall(Op op, bool canAssign) {
    Signature signature{methodName()};
    signature.isSetter = matchAssignment(canAssign);
    if (!signature.isSetter)
        callArguments(signature);
    emitCall(signature, op);
}

// An optional list in parentheses, then an optional block.
void Parser::callArguments(Signature& signature) {
    if (tokens_.match("(")) {
        signature.shape = Signature::Shape::method;
        if (hasItemBefore(")"))
            argumentList(signature);
        tokens_.expect(")", "Expect ')' after arguments.");
    }
    // A block counts as one more argument, so "f(1) {}" calls "f(_,_)" and "f {}" calls "f(_)". It
    // has to start on the same line, as no newline is skipped before it.
    if (tokens_.match("{"))
        blockArgument(signature);
}

void Parser::subscript(bool canAssign) {
    Signature signature{"", Signature::Shape::subscript};
    argumentList(signature);
    tokens_.expect("]", "Expect ']' after arguments.");
    signature.isSetter = matchAssignment(canAssign);
    // Checked again because the assigned value is an argument too, beyond those that argumentList
    // counted.
    checkArity(signature);
    emitCall(signature);
}

void Parser::argumentList(Signature& signature) {
    do {
        tokens_.skipNewline();
        ++signature.arity;
        checkArity(signature);
        expression();
    } while (tokens_.match(","));
    tokens_.skipNewline();
}

void Parser::blockArgument(Signature& signature) {
    const Nesting nesting(*this);
    signature.shape = Signature::Shape::method;
    ++signature.arity;
    checkArity(signature);
    // From here code() is the block's own function, so its parameters and body are emitted there
    // and not into the caller's code. `own` counts the block's parameters apart from the arguments
    // of the call.
    beginFunction(FunctionKind::block);
    if (tokens_.match("|")) {
        Signature own;
        parameters(own);
        code().function.arity = own.arity;
        tokens_.expect("|", "Expect '|' after function parameters.");
    }
    functionBody();
    emitClosure(signature);
}

void Parser::checkArity(const Signature& signature) {
    if (signature.argumentCount() > maxParameters)
        tokens_.fail("Methods cannot have more than 16 parameters.");
}

std::string_view Parser::methodName() {
    if (tokens_.previous().text.size() > maxNameLength)
        tokens_.fail("Method names cannot be longer than 64 characters.");
    return tokens_.previous().text;
}

void Parser::emitCall(const Signature& signature, Op op) {
    // Interning gives equal signatures the same number, which becomes the operand of the call.
    code().emit(op, machine_.signatures.intern(signature.text()), signature.argumentCount());
}

Value Parser::newString(std::string_view text) {
    // Copies the text, because a token's content lives no longer than the lexer.
    return machine_.heap.make<String>(std::string(text));
}

} // namespace wrenvm
