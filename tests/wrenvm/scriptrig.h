#pragma once

#include "wrenvm/vm.h"

#include <gtest/gtest.h>

#include <map>

namespace wrenvm {

/// A machine that keeps what its scripts print and what goes wrong.
class ScriptRig {
public:
    explicit ScriptRig(Configuration configuration = {}) : vm(connect(configuration)) {}

    /// Runs `source` as module "main". Returns its printed lines and its errors, joined by "|".
    std::string run(std::string_view source) {
        transcript_.clear();
        trace.clear();
        result = vm.interpret("main", source);
        std::replace(transcript_.begin(), transcript_.end(), '\n', '|');
        return transcript_.substr(0, transcript_.size() - transcript_.ends_with('|'));
    }

    std::map<std::string, std::string, std::less<>> modules;
    std::vector<std::string> trace;
    InterpretResult result{};
    Vm vm;

private:
    static ScriptRig& of(Vm& vm) { return *static_cast<ScriptRig*>(vm.userData()); }

    static std::optional<std::string_view> load(Vm& vm, std::string_view name) {
        const auto found = of(vm).modules.find(name);
        return found == of(vm).modules.end() ? std::nullopt : std::optional<std::string_view>(found->second);
    }

    static void record(Vm& vm, ErrorType type, const std::string& module, int line,
                       const std::string& message) {
        if (type == ErrorType::stackTrace)
            of(vm).trace.push_back(module + ':' + std::to_string(line) + ' ' + message);
        else
            of(vm).transcript_ +=
                (type == ErrorType::compile ? std::to_string(line) + ": " : "") + message + '\n';
    }

    Configuration connect(Configuration configuration) {
        configuration.loadModuleFn = load;
        configuration.writeFn = [](Vm& self, const std::string& text) { of(self).transcript_ += text; };
        configuration.errorFn = record;
        configuration.userData = this;
        return configuration;
    }

    std::string transcript_;
};

inline constexpr Configuration collectAlways{.initialHeapSize = 0, .minHeapSize = 0, .heapGrowthPercent = 0};

struct ScriptCase {
    std::string source;
    std::string transcript;
};

/// Runs each script twice: as shipped, and with a collection after every allocation.
inline void expectTranscripts(std::initializer_list<ScriptCase> cases) {
    for (const auto& [source, transcript] : cases) {
        EXPECT_EQ(ScriptRig().run(source), transcript) << source;
        EXPECT_EQ(ScriptRig(collectAlways).run(source), transcript) << source;
    }
}

/// As `expectTranscripts`, for sources that are comma-separated expressions to print.
inline void expectValues(std::initializer_list<ScriptCase> cases) {
    for (const auto& [expressions, transcript] : cases)
        expectTranscripts({{"for (value in [" + expressions + "]) System.print(value)", transcript}});
}

} // namespace wrenvm
