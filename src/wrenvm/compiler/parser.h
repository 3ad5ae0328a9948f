#pragma once

#include "wrenvm/compiler/functionbuilder.h"
#include "wrenvm/runtime/machine.h"

namespace wrenvm {

/// How tightly an operator binds, loosest first.
enum class Precedence : std::uint8_t {
    none,
    assignment,
    conditional,
    logicalOr,
    logicalAnd,
    equality,
    typeTest,
    comparison,
    bitwiseOr,
    bitwiseXor,
    bitwiseAnd,
    shift,
    range,
    term,
    factor,
    unary,
    call,
};

/// The precedence of a binary operator that is a method call, and `none` for every other token.
Precedence binaryPrecedence(const Token& token);
bool isUnaryOperator(const Token& token);

/// What tells the methods of a class apart: a name, a shape and a number of arguments.
struct Signature {
    enum class Shape : std::uint8_t { getter, method, subscript };

    std::string_view name;
    Shape shape = Shape::getter;
    std::uint8_t arity = 0; ///< without the value given to a setter
    bool isSetter = false;
    bool isInitializer = false;

    static Signature method(std::string_view name, std::uint8_t arity) {
        return {name, Shape::method, arity};
    }

    std::size_t argumentCount() const { return arity + isSetter; }

    /// For example "count", "insert(_,_)", "[_]=(_)" or "init new()".
    std::string text() const;
};

/// Compiles one source text in a single pass, by recursive descent.
class Parser {
public:
    Parser(Machine& machine, Module& module, std::string_view source);

    /// As `compile`.
    Function* compileModule();

private:
    struct ClassBuilder {
        std::string_view name;
        bool isForeign = false;
        SymbolTable fields, staticFields, methods;
        Signature method; ///< the one being compiled
        bool isInStaticMethod = false;
    };

    /// Counts one level of recursion, and fails before deeply nested source can exhaust the native stack.
    class Nesting {
    public:
        explicit Nesting(Parser& parser);
        ~Nesting() { --parser_.depth_; }

    private:
        Parser& parser_;
    };

    FunctionBuilder& code() { return *functions_.back(); }

    // statements.cpp
    void beginFunction(FunctionKind kind);
    void functionBody();
    void emitImplicitResult();
    Function& endFunction();
    void emitClosure(const Signature& signature);
    bool blockBody();
    void definition();
    void variableDefinition();
    void importDefinition();
    void defineVariable(const Token& name);
    void defineModuleVariable(const Token& name);
    std::size_t moduleVariable(const Token& name);
    void statement();
    void blockStatement();
    void ifStatement();
    void whileStatement();
    void forStatement();
    void returnStatement();
    bool checkInLoop();

    // expressions.cpp
    void expression(Precedence weakest = Precedence::assignment);
    void operand(bool canAssign);
    void symbolOperand(bool canAssign);
    bool continuation(Precedence weakest, bool canAssign);
    void parenthesized(std::string_view unclosedMessage);
    void conditional();
    void shortCircuit(Op jump, Precedence precedence);
    void interpolation();
    void listLiteral();
    void mapLiteral();
    bool hasItemBefore(std::string_view closer);
    void bareName(bool canAssign);
    bool matchAssignment(bool canAssign);
    void access(Variable variable, bool canAssign);
    void dottedCall(Op op, bool canAssign);
    void namedCall(Op op, bool canAssign);
    void callArguments(Signature& signature);
    void subscript(bool canAssign);
    void argumentList(Signature& signature);
    void blockArgument(Signature& signature);
    void checkArity(const Signature& signature);
    std::string_view methodName();
    void emitCall(const Signature& signature, Op op = Op::call);
    Value newString(std::string_view text);

    // classes.cpp
    void classDefinition(bool isForeign);
    void beginClass(const Token& name, bool isForeign);
    void classBody();
    void endClass();
    void methodDefinition();
    Signature methodSignature();
    void constructorSignature(Signature& signature);
    void namedSignature(Signature& signature);
    void setterParameter(Signature& signature);
    void soleParameter(std::string_view unopenedMessage);
    void parameters(Signature& signature);
    void parameter();
    std::size_t declareMethod(Signature signature, bool isStatic);
    void loadThis();
    void superCall(bool canAssign);
    void field(bool canAssign);
    void staticField(bool canAssign);

    Machine& machine_;
    Module& module_;
    TokenStream tokens_;
    std::vector<std::unique_ptr<FunctionBuilder>> functions_; ///< innermost last
    std::vector<ClassBuilder> classes_;                       ///< innermost last
    std::vector<Token> forwardUses_; ///< module variables that are used but not yet defined
    int depth_ = 0;
};

/// The longest name of a variable or a method.
inline constexpr std::size_t maxNameLength = 64;

/// Inside a class, a name in lower case is a method of `this`; at the top level it cannot be used early.
inline bool startsInLowerCase(std::string_view name) {
    return !name.empty() && name.front() >= 'a' && name.front() <= 'z';
}

} // namespace wrenvm
