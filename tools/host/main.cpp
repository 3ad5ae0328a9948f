// Plays a sound file through a built plug-in, or shows its editor while a sound plays in a loop.
// scripts/run is the way in.

#include "host/editorwindow.h"
#include "host/loopplayer.h"
#include "host/module.h"
#include "host/plugin.h"
#include "host/soundfile.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace host {
namespace {

// Runs a plug-in from the command line in one of two ways. Options are parsed first, then the
// library is loaded and the settings applied before processing starts. Without --editor a sound is
// rendered with its tail and written to a file; with it, the sound loops on another thread while
// this one serves the window. Failures travel as exceptions to main, which prints them and returns
// 1.
constexpr const char* usage = "usage: scripts/run [IN.wav OUT.wav | --editor [IN.wav]] [--state FILE] "
                              "[--preset NAME] [--set NAME=VALUE]... [--save-state FILE]";
constexpr const char* demoOutput = "tarsin-demo.wav";

struct Options {
    std::vector<std::string> files;
    std::optional<std::string> state, savedState;
    std::optional<std::string> preset;
    std::vector<std::pair<std::string, std::string>> settings;
    bool editor = false;
};

Options parse(std::span<char*> arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        // Empty for the last argument, so an option that lacks its value matches no branch and
        // ends in the usage error.
        const std::string next = i + 1 < arguments.size() ? arguments[i + 1] : "";
        if (argument == "--editor") {
            options.editor = true;
        } else if (argument == "--preset" && !next.empty()) {
            options.preset = arguments[++i];
        } else if (argument == "--state" && !next.empty()) {
            options.state = arguments[++i];
        } else if (argument == "--save-state" && !next.empty()) {
            options.savedState = arguments[++i];
        } else if (const std::size_t equals = next.find('='); argument == "--set" && equals != next.npos) {
            // Splits at the first equals sign: "Mix=a=b" sets Mix to "a=b". The value may be
            // empty.
            options.settings.emplace_back(next.substr(0, equals), arguments[++i] + equals + 1);
        } else if (!argument.starts_with('-')) {
            options.files.push_back(argument);
        } else {
            throw std::runtime_error(usage);
        }
    }
    const std::size_t files = options.files.size();
    // The editor takes no file or one to loop; rendering takes none, for the demo, or both input
    // and output. run indexes files relying on this.
    if (options.editor ? files > 1 : files != 0 && files != 2)
        throw std::runtime_error(usage);
    return options;
}

// Each step can override the one before: the state, then the preset, then the single settings in
// the order given. The state is saved last, so it holds the outcome of them all.
void applySettings(Plugin& plugin, const Options& options) {
    if (options.state && !plugin.setState(readState(*options.state)))
        throw std::runtime_error("the plug-in refuses the state in " + *options.state);
    if (options.preset)
        plugin.loadPreset(*options.preset);
    for (const auto& [title, text] : options.settings)
        plugin.set(title, text);
    if (options.savedState)
        writeState(*options.savedState, plugin.state());

    // Printed from the plug-in's own text, which shows what it made of each value rather than what
    // was typed.
    std::printf("Preset: %s\n", plugin.text("Preset").c_str());
    for (const auto& [title, text] : options.settings)
        std::printf("%s: %s\n", title.c_str(), plugin.text(title).c_str());
}

Sound play(Plugin& plugin, const Sound& input) {
    const int channels = int(input.channels.size());
    plugin.start({.sampleRate = input.sampleRate, .inputs = channels});
    return host::renderWithTail(input, [&](const Sound& sound) { return plugin.render(sound); });
}

void showEditor(Plugin& plugin, const Sound& input) {
    // LoopPlayer takes its position modulo the sound's length, which must not be 0.
    if (input.frames() == 0)
        throw std::runtime_error("the sound is empty");
    const int channels = int(input.channels.size());
    const Setup setup{.sampleRate = input.sampleRate, .inputs = channels};
    plugin.start(setup);
    EditorWindow window(plugin, "Tarsin");
    double seconds;
    {
        // The inner scope ends the audio thread before the window closes and before the caller
        // destroys the plug-in. The time has to be read while the player still exists.
        LoopPlayer player(plugin, input, setup.maxFrames);
        window.runUntilClosed();
        seconds = player.playedSeconds();
    }
    std::printf("Played %.1f s of sound while the editor was open\n", seconds);
}

void run(const std::string& library, const Options& options) {
    if (options.editor) {
        // Declared before the plug-in so that it is destroyed after it; the instance's code lives
        // in this library.
        const Module module(library);
        Plugin plugin(module.factory());
        applySettings(plugin, options);
        showEditor(plugin, options.files.empty() ? Sound::demo() : readSound(options.files[0]));
        return;
    }

    const bool isDemo = options.files.empty();
    // Read before the library is loaded, so a bad input file fails early.
    const Sound input = isDemo ? Sound::demo() : readSound(options.files[0]);
    const std::string path = isDemo ? demoOutput : options.files[1];

    const Module module(library);
    Plugin plugin(module.factory());
    applySettings(plugin, options);
    const Sound output = play(plugin, input);
    writeSound(path, output);
    // The tail is whatever the output has beyond the input: 3 s in and 5 s out make 2 s of tail.
    std::printf("Wrote %s: %.1f s of sound and %.1f s of tail, stereo at %.0f Hz, peak %.1f dBFS\n",
                path.c_str(), input.frames() / input.sampleRate,
                (output.frames() - input.frames()) / input.sampleRate, output.sampleRate,
                20 * std::log10(output.peak()));
}

} // namespace
} // namespace host

int main(int argc, char** argv) {
    try {
        if (argc < 2)
            throw std::runtime_error("the first argument is the plug-in's library");
        // The arguments are parsed before run is entered, so a usage error shows without loading
        // anything.
        host::run(argv[1], host::parse({argv + 2, argv + argc}));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
