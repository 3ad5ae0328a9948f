#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wrenvm {

inline constexpr std::size_t maxParameters = 16;
inline constexpr std::size_t maxFields = 255;

/// The instructions of a stack machine. A frame's slot 0 is the receiver; its parameters and locals follow.
enum class Op : std::uint8_t {
    constant, ///< pushes the function's constant `operand`
    pop,
    dropLocals, ///< cuts the frame down to `operand` slots

    // A load pushes variable `operand`; a store copies the top of the stack there.
    loadLocal,
    storeLocal,
    loadCaptured,
    storeCaptured,
    loadModuleVariable,
    storeModuleVariable,
    loadStaticField,
    storeStaticField,
    loadField,  ///< first pops the instance
    storeField, ///< first pops the instance

    // `operand` is the index of the instruction to go on with.
    jump,
    jumpIfFalse, ///< pops the condition
    andJump,     ///< keeps a false condition and jumps, or pops it
    orJump,      ///< keeps a true condition and jumps, or pops it
    loop,        ///< jumps backwards

    // `operand` is the symbol of a signature. The receiver and its arguments give way to the result.
    call,
    callSuper,
    callSuperStatic,
    returnValue,

    newList,
    addElement, ///< pops a value into the list below it
    newMap,
    addEntry,   ///< pops a key and a value into the map below them
    newClosure, ///< of the function in constant `operand`
    newClass,   ///< of the function's class layout `operand`; replaces the superclass on the stack

    // Each pops a closure, or null for a foreign method, into the class below it under the symbol `operand`.
    bindMethod,
    bindStaticMethod,
    bindConstructor,

    importModule,   ///< runs the module named by constant `operand` unless it has run; pushes a value
    importVariable, ///< replaces a module's name by its variable named by constant `operand`
};

struct Instruction {
    Op op;
    std::uint8_t argumentCount;
    std::uint32_t operand;
};

/// Where a new closure finds a captured variable: in a slot of its maker, or among its maker's captures.
struct Capture {
    bool isLocal;
    std::size_t index;

    bool operator==(const Capture&) const = default;
};

/// What a class definition says about its class, apart from the methods.
struct ClassLayout {
    std::string name;
    bool isForeign = false;
    std::size_t fieldCount = 0;
    std::size_t staticFieldCount = 0;
};

/// A constructor's body is also an instance method, for `super` to call. This keeps its signature apart.
inline constexpr char initializerPrefix[] = "init ";

} // namespace wrenvm
