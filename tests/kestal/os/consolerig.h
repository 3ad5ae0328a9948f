/*
 * Supplies the console tests with a small client and an editor around the real console and its
 * corner button. The client's presets differ in their one parameter, so reading that value back
 * tells which preset was loaded. The editor passes its current width to the console as a scale
 * whenever it is laid out.
 */
#pragma once

// An editor that holds the console and its corner button, and a client with a shelf of presets.

#include "kestal/os/console.h"
#include "kestal/os/consolehint.h"
#include "kestal/os/logic.h"
#include "support/editorrig.h"
#include "support/plaineditor.h"
#include "textmode/console.h"
#include "textmode/grid.h"
#include "zarvo/client/client.h"
#include "zarvo/client/floatparams.h"

#include <string>

namespace kestal::test {

/// One parameter, and presets that each set it to another value.
class ShelfClient final : public zarvo::Client {
public:
    // The count is stored before the body runs, because buildPresets reads it.
    explicit ShelfClient(int presets) : presets_(presets) { build(); }

    // Preset 0 gives 0.01 and preset 10 gives 0.11. None gives 0, and the values stay within the
    // parameter's range of 0 to 1 for up to 100 presets.
    static float valueOf(int preset) { return 0.01f * float(preset + 1); }
    float value() const { return param(0).getNormalized(); }

private:
    zarvo::PluginInfo buildPluginInfo() override {
        return {.vendorName = "Maker",
                .vendorUniqueID = "Makr",
                .pluginName = "Shelf of presets",
                .pluginUniqueID = "Shlf",
                .publicVersion = {1, 4, 2},
                .hasGUI = true};
    }
    std::vector<zarvo::LegalIO> buildLegalIO() override { return {{2, 2}}; }
    std::vector<zarvo::Owned<zarvo::Parameter>> buildParameters() override {
        std::vector<zarvo::Owned<zarvo::Parameter>> parameters;
        parameters.push_back(zarvo::mallocNew<zarvo::LinearFloatParameter>(0, "Level", "", 0, 1, 0));
        return parameters;
    }
    std::vector<zarvo::Preset> buildPresets() override {
        std::vector<zarvo::Preset> presets;
        for (int i = 0; i < presets_; ++i)
            presets.push_back({"Preset " + std::to_string(i + 1), {valueOf(i)}, {}});
        return presets;
    }
    void reset(double, int, int, int) override {}
    void processAudio(std::span<const float* const>, std::span<float* const>, int, zarvo::TimeInfo) override {
    }

    int presets_;
};

inline constexpr zarvo::Size defaultSize{882, 585};

/// Lays the console over itself at every reflow, as the product's editor does.
class ConsoleEditor : public support::PlainEditor {
public:
    // Without a console both pointers stay null, so callers that dereference them need the default
    // argument.
    ConsoleEditor(zarvo::Client& client, bool withConsole = true)
        : PlainEditor(zarvo::SizeConstraints::scaleRange(defaultSize, 0.5f, 2.0f)) {
        if (!withConsole)
            return;
        console = &add<UIKestalConsole>({0, 0, defaultSize.width, defaultSize.height}, client, 1, 1, 1);
        console->paletteNumber = 8;
        // The button holds on to the console it is given, so the console must be added first.
        hint = &add<UIKestalConsoleHint>({6, 6, 30, 30}, *console);
    }

    void reflow() override {
        // Only the width sets the scale: 1323 / 882 gives 1.5. The check covers an editor built
        // without a console.
        if (console)
            console->repositionSelf(float(width()) / float(defaultSize.width));
    }

    UIKestalConsole* console = nullptr;
    UIKestalConsoleHint* hint = nullptr;
};

} // namespace kestal::test
