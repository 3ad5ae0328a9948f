#pragma once

// The core library. Methods that call back into script code are written in core.wren, the others in C++.

#include "wrenvm/core/call.h"

namespace wrenvm {

/// Defines the core classes in a new machine.
void loadCoreLibrary(Machine& machine);

struct PrimitiveEntry {
    std::string_view signature;
    Primitive body;
};

/// The native methods of one core class.
struct CoreClass {
    std::string_view name;
    std::span<const PrimitiveEntry> methods;
    std::span<const PrimitiveEntry> staticMethods;
};

extern const CoreClass numClass, stringClass, listClass, mapClass, rangeClass;

/// The text of core.wren.
std::span<const std::uint8_t> coreSource();

} // namespace wrenvm
