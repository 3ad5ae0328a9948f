// Class definitions, and the expressions that only mean something inside one.

#include "wrenvm/compiler/parser.h"

namespace wrenvm {

void Parser::classDefinition(bool isForeign) {
    const Nesting nesting(*this);
    const Token name = tokens_.expect(TokenKind::name, "Expect variable name.");
    // Either branch emits the superclass ahead of the `newClass` that `beginClass` emits; without
    // an `is` clause that is the built-in object class.
    if (tokens_.match("is"))
        expression(Precedence::call);
    else
        code().emitConstant(machine_.builtIn.object);
    beginClass(name, isForeign);
    classBody();
    endClass();
    defineVariable(name);
}

void Parser::beginClass(const Token& name, bool isForeign) {
    // The operand is the index that the layout will have once `endClass` appends it: with two
    // layouts recorded it is 2. Nothing else may be appended to this function's layouts in
    // between.
    code().emit(Op::newClass, code().function.classLayouts.size());
    ClassBuilder& type = classes_.emplace_back();
    type.name = name.text;
    type.isForeign = isForeign;
}

void Parser::classBody() {
    tokens_.expect("{", "Expect '{' after class declaration.");
    tokens_.skipNewline();
    // Stops on an error too, since the closing brace may then never come.
    while (!tokens_.match("}") && !tokens_.error()) {
        methodDefinition();
        // The last definition may share its line with the closing brace.
        if (!tokens_.peek().is("}"))
            tokens_.expect(TokenKind::newline, "Expect newline after definition in class.");
    }
}

// Fields are declared by use, so the layout that `beginClass` promised is known only now.
void Parser::endClass() {
    const ClassBuilder& type = classes_.back();
    // Must come before `pop_back`, which destroys what `type` refers to.
    code().function.classLayouts.push_back(
        {std::string(type.name), type.isForeign, type.fields.size(), type.staticFields.size()});
    classes_.pop_back();
}

void Parser::methodDefinition() {
    const bool isForeign = tokens_.match("foreign");
    const bool isStatic = tokens_.match("static");
    // Only peeked at, because `methodSignature` consumes the word and branches on it.
    const bool isConstructor = tokens_.peek().is("construct");
    // Opened before the signature is read, so that the parameters are defined as variables of the
    // method's own function.
    beginFunction(isConstructor ? FunctionKind::initializer : FunctionKind::method);
    const Signature signature = methodSignature();
    if (isConstructor && (isStatic || isForeign))
        tokens_.fail(isStatic ? "A constructor cannot be static." : "A constructor cannot be foreign.");
    // Has to precede the body: `field` and `superCall` read there what this records about the
    // current method.
    const std::size_t symbol = declareMethod(signature, isStatic);

    // A foreign method has no body, so the function opened for its parameters is closed and an
    // empty constant takes the closure's place ahead of the bind instruction.
    if (isForeign) {
        endFunction();
        code().emitConstant({});
    } else {
        tokens_.expect("{", "Expect '{' to begin method body.");
        functionBody();
        emitClosure(signature);
    }
    code().emit(isConstructor ? Op::bindConstructor
                : isStatic    ? Op::bindStaticMethod
                              : Op::bindMethod,
                symbol);
}

Signature Parser::methodSignature() {
    const Token first = tokens_.next();
    // An operator that is both binary and unary counts as binary only if a parenthesis follows:
    // `-(other)` takes one parameter, a bare `-` none. A unary operator passes through every
    // branch below and keeps the signature it starts with.
    const bool isBinary = binaryPrecedence(first) != Precedence::none;
    Signature signature{first.text};
    if (first.is("construct")) {
        constructorSignature(signature);
    } else if (first.kind == TokenKind::name) {
        namedSignature(signature);
    } else if (first.is("[")) {
        signature = {"", Signature::Shape::subscript};
        parameters(signature);
        tokens_.expect("]", "Expect ']' after parameters.");
        // Read after the closing bracket, so `[index]=(value)` is the setter form of a subscript.
        setterParameter(signature);
    } else if (isBinary && (tokens_.peek().is("(") || !isUnaryOperator(first))) {
        signature = Signature::method(first.text, 1);
        soleParameter("Expect '(' after operator name.");
    } else if (!isUnaryOperator(first)) {
        tokens_.fail("Expect method definition.");
    }
    return signature;
}

void Parser::constructorSignature(Signature& signature) {
    tokens_.expect(TokenKind::name, "Expect constructor name after 'construct'.");
    if (tokens_.match("="))
        tokens_.fail("A constructor cannot be a setter.");
    else if (!tokens_.peek().is("("))
        tokens_.fail("A constructor cannot be a getter.");
    namedSignature(signature);
    // `declareMethod` keeps this mark in the class's record, where `superCall` looks for it, but
    // clears it for the symbol that callers use.
    signature.isInitializer = true;
}

void Parser::namedSignature(Signature& signature) {
    signature.name = methodName();
    setterParameter(signature);
    if (signature.isSetter || !tokens_.match("("))
        return;
    // Set before the list is looked at, so `name()` is a method of arity 0 and differs from the
    // getter `name`.
    signature.shape = Signature::Shape::method;
    if (hasItemBefore(")"))
        parameters(signature);
    tokens_.expect(")", "Expect ')' after parameters.");
}

// The assigned value is not counted in `arity`: `[index]=(value)` has an arity of 1.
void Parser::setterParameter(Signature& signature) {
    signature.isSetter = tokens_.match("=");
    if (signature.isSetter)
        soleParameter("Expect '(' after '='.");
}

void Parser::soleParameter(std::string_view unopenedMessage) {
    tokens_.expect("(", unopenedMessage);
    parameter();
    tokens_.expect(")", "Expect ')' after parameter name.");
}

void Parser::parameters(Signature& signature) {
    do {
        tokens_.skipNewline();
        // Counted before the check, so that `checkArity` sees the parameter about to be read.
        ++signature.arity;
        checkArity(signature);
        parameter();
    } while (tokens_.match(","));
    tokens_.skipNewline();
}

void Parser::parameter() {
    defineVariable(tokens_.expect(TokenKind::name, "Expect variable name."));
}

// Returns the symbol that callers use: for a constructor, that of a static method.
std::size_t Parser::declareMethod(Signature signature, bool isStatic) {
    ClassBuilder& type = classes_.back();
    type.method = signature;
    type.isInStaticMethod = isStatic;

    const std::string text = signature.text();
    // The prefix lets a static method and an instance method share one signature without counting
    // as duplicates.
    const std::string_view modifier = isStatic ? "static " : "";
    const std::size_t earlierCount = type.methods.size();
    // A new text gets the next index, which equals `earlierCount`; a known one gets a smaller
    // index. The count must therefore be taken before the call.
    if (type.methods.intern(std::string(modifier) + text) < earlierCount)
        tokens_.failAt(tokens_.previous(),
                       {"Class ", type.name, " already defines a ", modifier, "method '", text, "'."});
    signature.isInitializer = false;
    return machine_.signatures.intern(signature.text());
}

void Parser::loadThis() {
    // `this` is resolved like a variable, and the result says which instruction loads it.
    if (const auto self = code().resolve("this"))
        code().emit(self->load, self->index);
    else
        tokens_.fail("Cannot use 'this' outside of a method.");
}

// Without a name after it, "super" calls the inherited method of the same name as the current one.
void Parser::superCall(bool canAssign) {
    if (classes_.empty())
        return tokens_.fail("Cannot use 'super' outside of a method.");
    const Op op = classes_.back().isInStaticMethod ? Op::callSuperStatic : Op::callSuper;
    // Emitted before the arguments, so the receiver comes first in either form of the call.
    loadThis();
    if (tokens_.match("."))
        return dottedCall(op, canAssign);

    // Takes over just the name and the constructor mark; the shape and arity come from the
    // arguments written here. `super(1, 2)` inside `add(a)` thus looks for an inherited `add` with
    // two parameters.
    Signature signature{classes_.back().method.name};
    signature.isInitializer = classes_.back().method.isInitializer;
    callArguments(signature);
    if (signature.isInitializer && signature.shape != Signature::Shape::method)
        tokens_.fail("A superclass constructor must have an argument list.");
    emitCall(signature, op);
}

void Parser::field(bool canAssign) {
    if (classes_.empty())
        return tokens_.fail("Cannot reference a field outside of a class definition.");
    if (classes_.back().isForeign)
        return tokens_.fail("Cannot define fields in a foreign class.");
    if (classes_.back().isInStaticMethod)
        return tokens_.fail("Cannot use an instance field in a static method.");
    // The first use declares the field and later ones find it again: `_a`, `_b`, `_a` give 0, 1,
    // 0.
    const std::size_t index = classes_.back().fields.intern(tokens_.previous().text);
    // Indices start at 0, so an index equal to `maxFields` is already one field too many.
    if (index >= maxFields)
        return tokens_.fail("A class can only have 255 fields.");
    const Op op = matchAssignment(canAssign) ? Op::storeField : Op::loadField;
    // Comes directly before the field instruction, after whatever `matchAssignment` has emitted.
    loadThis();
    code().emit(op, index);
}

void Parser::staticField(bool canAssign) {
    if (classes_.empty())
        return tokens_.fail("Cannot use a static field outside of a class definition.");
    // Interned apart from the instance fields, with indices of its own. No instance is loaded, so
    // static methods and foreign classes are not turned away here.
    const std::size_t index = classes_.back().staticFields.intern(tokens_.previous().text);
    access({Op::loadStaticField, Op::storeStaticField, index}, canAssign);
}

} // namespace wrenvm
