#pragma once

#include <string_view>

namespace wrenvm {

class Machine;
struct Function;
struct Module;

/// Compiles `source` into the body of `module` and adds its top-level variables there.
/// Stops at the first error, reports it, leaves the module as it was and returns null.
Function* compile(Machine& machine, Module& module, std::string_view source);

} // namespace wrenvm
