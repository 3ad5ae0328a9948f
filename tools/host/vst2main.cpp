// Plays the demo sound through a built VST2 library, or tells what the library says of itself. The tests
// use it to compare the Windows library with the Linux build.

#include "host/soundfile.h"
#include "host/vst2plugin.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace host {
namespace {

constexpr const char* usage = "usage: tarsin_play_vst2 LIBRARY [--describe] [--state FILE] [--program NAME] "
                              "[--set NAME=NORMALIZED]... [--save-state FILE]";
constexpr const char* demoOutput = "tarsin-demo.wav";

/// A state of the VST3 library starts with a version byte and the bypass; the VST2 chunk is the rest.
constexpr std::size_t vst3StateHead = 2;

struct Options {
    bool describe = false;
    std::optional<std::string> state, savedState, program;
    std::vector<std::pair<std::string, float>> settings;
};

// Turns the arguments after the library's path into Options. Anything unknown, or an option
// without its value, ends in the usage line.
Options parse(std::span<char*> arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        // Empty when no argument follows, which makes the tests on next below fail for an option
        // at the end of the line.
        const std::string next = i + 1 < arguments.size() ? arguments[i + 1] : "";
        if (argument == "--describe") {
            options.describe = true;
        } else if (argument == "--state" && !next.empty()) {
            options.state = arguments[++i];
        } else if (argument == "--save-state" && !next.empty()) {
            options.savedState = arguments[++i];
        } else if (argument == "--program" && !next.empty()) {
            options.program = arguments[++i];
        } else if (const std::size_t equals = next.find('='); argument == "--set" && equals != next.npos) {
            // Splits at the first equals sign, so Mix=0.5 sets Mix to 0.5 and a name cannot
            // contain one. Repeated settings are kept in the order given.
            options.settings.emplace_back(next.substr(0, equals), std::stof(next.substr(equals + 1)));
            ++i;
        } else {
            throw std::runtime_error(usage);
        }
    }
    return options;
}

// Prints one fact per line, in a fixed order, from the effect's record and its text opcodes. The
// flags are in hexadecimal.
void describe(const Vst2Plugin& plugin) {
    const vst2::AEffect& effect = plugin.effect();
    std::printf("Name: %s\nVendor: %s\nProduct: %s\n", plugin.text(vst2::effGetEffectName).c_str(),
                plugin.text(vst2::effGetVendorString).c_str(),
                plugin.text(vst2::effGetProductString).c_str());
    std::printf(
        "Parameters: %d\nPrograms: %d\nInputs: %d\nOutputs: %d\nLatency: %d\nVersion: %d\nFlags: 0x%x\n",
        effect.numParams, effect.numPrograms, effect.numInputs, effect.numOutputs, effect.initialDelay,
        effect.version, unsigned(effect.flags));
    for (int index = 0; index < effect.numParams; ++index)
        std::printf("Parameter %d: %s = %s %s\n", index, plugin.text(vst2::effGetParamName, index).c_str(),
                    plugin.text(vst2::effGetParamDisplay, index).c_str(),
                    plugin.text(vst2::effGetParamLabel, index).c_str());
}

// The order counts: the state is loaded first, then the program is chosen, then single values are
// set on top. Saving comes last, so the file holds the outcome of all three.
void applySettings(Vst2Plugin& plugin, const Options& options) {
    if (options.state) {
        const State state = readState(*options.state);
        // The size is tested before the iterator moves past the head. A file of 10 bytes hands the
        // plug-in a chunk of 8.
        if (state.size() < vst3StateHead || !plugin.setChunk({state.begin() + vst3StateHead, state.end()}))
            throw std::runtime_error("the plug-in refuses the state in " + *options.state);
    }
    if (options.program) {
        const std::vector<std::string> names = plugin.programs();
        // Program names must match exactly, case included, unlike parameter names.
        const auto found = std::find(names.begin(), names.end(), *options.program);
        if (found == names.end())
            throw std::runtime_error("no program " + *options.program);
        plugin.dispatch(vst2::effSetProgram, 0, found - names.begin());
    }
    for (const auto& [name, value] : options.settings)
        plugin.setValue(plugin.parameter(name), value);
    if (options.savedState) {
        State state{0, 0}; // as the VST3 library would write it, unbypassed
        const State chunk = plugin.chunk();
        state.insert(state.end(), chunk.begin(), chunk.end());
        writeState(*options.savedState, state);
    }
    std::printf("Preset: %s\n", plugin.text(vst2::effGetProgramName).c_str());
}

void run(const std::string& library, const Options& options) {
    Vst2Plugin plugin(library);
    // A description reads the library as loaded; the other options have no effect with it, and no
    // sound is written.
    if (options.describe)
        return describe(plugin);
    applySettings(plugin, options);

    const Sound input = Sound::demo();
    // The output count keeps its default of 2. The rate is taken from the demo, so its frames pass
    // through without resampling.
    plugin.start({.sampleRate = input.sampleRate, .inputs = int(input.channels.size())});
    // Each call goes to the same running instance, so the silence that follows the demo picks up
    // the tail where the last call left it.
    const Sound output = renderWithTail(input, [&](const Sound& sound) { return plugin.render(sound); });
    writeSound(demoOutput, output);
    // The peak is converted to decibels: 0.5 shows as -6.0 dBFS and 1 as 0.0.
    std::printf("Wrote %s: %.1f s of sound, peak %.1f dBFS\n", demoOutput,
                output.frames() / output.sampleRate, 20 * std::log10(output.peak()));
}

} // namespace
} // namespace host

int main(int argc, char** argv) {
    try {
        if (argc < 2)
            throw std::runtime_error("the first argument is the plug-in's library");
        // The options are parsed before run is entered, so a mistake in them is reported without
        // loading the library. With no options, argv + 2 equals argv + argc and the span is empty.
        host::run(argv[1], host::parse({argv + 2, argv + argc}));
        return 0;
    } catch (const std::exception& error) {
        // Every std::exception ends as one message on the error stream and exit code 1, so a
        // calling script can tell failure from success.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
