#pragma once

// An interpreter of the Wren language, version 0.4. This header is all that an embedder needs.
//
// Added: the prefix operator `$`, an optional `;` after a statement, and `System.isDebugBuild`.
// Left out: fibers (but for `Fiber.abort`), attributes, and the modules "meta" and "random".

#include "wrenvm/value.h"

#include <memory>
#include <span>
#include <string>

namespace wrenvm {

class Machine;
class Vm;
struct Class;

/// The receiver of a call, followed by as many arguments as its signature has.
using Slots = std::span<const Value>;

/// The body of a `foreign` method. It raises an error with `return vm.fail(...)`.
using ForeignMethod = Value (*)(Vm&, Slots);

/// Makes the native half of a `foreign class` instance, given the class and the constructor's arguments.
using ForeignAllocator = std::unique_ptr<ForeignData> (*)(Vm&, Slots);

enum class ErrorType {
    compile,
    runtime,    ///< has no module and no line: its stack trace follows
    stackTrace, ///< one call, innermost first; the message is the function's name
};

enum class InterpretResult { success, compileError, runtimeError };

/// Every callback is optional.
struct Configuration {
    /// The text of a module that is imported for the first time. It is compiled at once and not kept.
    std::optional<std::string_view> (*loadModuleFn)(Vm&, std::string_view name) = nullptr;
    ForeignMethod (*bindForeignMethodFn)(Vm&, std::string_view module, std::string_view className,
                                         bool isStatic, std::string_view signature) = nullptr;
    ForeignAllocator (*bindForeignClassFn)(Vm&, std::string_view module,
                                           std::string_view className) = nullptr;
    void (*writeFn)(Vm&, const std::string& text) = nullptr;
    void (*errorFn)(Vm&, ErrorType, const std::string& module, int line,
                    const std::string& message) = nullptr;

    /// What `$` makes of a string. Without it the result is null.
    ForeignMethod dollarOperatorFn = nullptr;

    /// The first collection runs at `initialHeapSize` bytes. Each later one runs when what survived the last
    /// has grown by `heapGrowthPercent`, but not below `minHeapSize`. A collection waits for the next call or
    /// turn of a loop, so all three at 0 collect there after any allocation; the build option
    /// TARSIN_WREN_COLLECT_ALWAYS collects before every instruction that follows one.
    std::size_t initialHeapSize = 10 << 20;
    std::size_t minHeapSize = 1 << 20;
    std::size_t heapGrowthPercent = 50;

    /// A script that keeps more bytes alive, or makes more calls and loop turns in one `interpret`, ends in
    /// a runtime error instead of taking the process with it.
    std::size_t maxHeapSize = 256 << 20;
    std::uint64_t maxSteps = UINT64_MAX;

    bool acceptSemicolons = false;
    void* userData = nullptr;
};

/// One machine. It shares nothing with other machines and may move between threads, one at a time.
/// Script calls live on the heap, so it needs little native stack whatever the script does.
class Vm {
public:
    explicit Vm(const Configuration& configuration);
    ~Vm();

    /// Compiles and runs `source` in the named module, which keeps its variables from call to call.
    /// Errors go to `errorFn` and leave the machine usable. A call from inside a callback is refused.
    InterpretResult interpret(std::string_view module, std::string_view source);

    bool isRunning() const;
    void* userData() const;
    bool hasModule(std::string_view name) const;

    /// The class that a module's variable holds, or null. It stays valid for the life of the machine.
    Class* findClass(std::string_view module, std::string_view variable);

    // For foreign methods:

    /// Raises a runtime error, which takes effect when the foreign method returns.
    Value fail(std::string message);

    Value newString(std::string text);

    /// An instance whose first fields are `fields`, made without running a constructor.
    /// Null when `type` is foreign or built in, or has fewer fields.
    Value newInstance(Class& type, std::span<const Value> fields);

    /// An instance of a foreign class, made without running a constructor. Null for any other class.
    Value newForeign(Class& type, std::unique_ptr<ForeignData> data);

private:
    std::unique_ptr<Machine> machine_;
};

} // namespace wrenvm
