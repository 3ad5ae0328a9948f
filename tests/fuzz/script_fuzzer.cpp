// Compiles any bytes as a script, and runs what compiles with a collection after every allocation.

#include "wrenvm/vm.h"

namespace {

using namespace wrenvm;

constexpr Configuration configuration{
    .loadModuleFn = [](Vm&, std::string_view name) { return std::optional(name); }, // a name is its own text
    .initialHeapSize = 0,
    .minHeapSize = 0,
    .heapGrowthPercent = 0,
    .maxHeapSize = 1 << 20,
    .maxSteps = 400,
    .acceptSemicolons = true,
};

// Starting a machine takes far longer than most inputs do, so a few share one, each in its own module.
constexpr int inputsPerMachine = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::optional<Vm> vm;
    static int inputCount = 0;
    if (inputCount++ % inputsPerMachine == 0)
        vm.emplace(configuration);
    vm->interpret(std::to_string(inputCount), {reinterpret_cast<const char*>(data), size});
    return 0;
}
