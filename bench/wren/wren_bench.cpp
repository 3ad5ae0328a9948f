// What scripting adds to the opening and the resizing of an editor. The budget for opening is 10 ms.

#include "support/plaineditor.h"
#include "zarvo/wren/wrensupport.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zarvo;

// As large as the product's editor: 16 classes of about 15 properties, 64 widgets, a script of 20 KB.
constexpr int widgetCount = 64;
constexpr std::array propertyNames{"radius",     "margin",      "speed", "depth",   "offsetX", "offsetY",
                                   "glow",       "sensitivity", "color", "hovered", "dragged", "trail",
                                   "trailUnlit", "material",    "text",  "border"};
// Names before this index are numbers and those from it on are colours, both in the property table
// and in the generated script, so a name inserted among the numbers has to raise it.
constexpr std::size_t firstColor = 8;

struct Widget : UIElement {
    explicit Widget(UIContext& context) : UIElement(context, flagRaw) {}

    // All eight number names lead to the one field number and all eight colour names to color, so
    // assignments overwrite each other: what counts is the cost of a property, not its value.
    static constexpr auto scriptProperties() {
        std::array<ScriptPropertyDesc, propertyNames.size()> table;
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = i < firstColor ? scriptProperty<&Widget::number>(propertyNames[i])
                                      : scriptProperty<&Widget::color>(propertyNames[i]);
        return table;
    }

    float number = 0;
    RGBA color;
};

// Script classes take their names from these.
struct Hint : Widget {};
// The editor creates only plain Widget objects; these types are there to be registered, which
// brings the classes to 16.
struct Logo : Widget {};
struct Resizer : Widget {};
struct Console : Widget {};
struct Knob : Widget {};
struct Slider : Widget {};
struct Damping : Widget {};
struct Readout : Widget {};
struct Label : Widget {};
struct Radio : Widget {};
struct Curve : Widget {};
struct Meter : Widget {};
struct Spectrum : Widget {};
struct Toggle : Widget {};
struct Button : Widget {};

std::string layoutScript() {
    std::string styling, placing;
    for (int i = 0; i < widgetCount; ++i) {
        const std::string n = std::to_string(i);
        styling += "    w = $\"widget" + n + "\"\n";
        // Even widgets take properties 0, 2 up to 14 and odd ones 1, 3 up to 15, so each gets four
        // numbers and four colours, and the script makes 64 * 8 = 512 assignments.
        for (std::size_t p = i % 2; p < propertyNames.size(); p += 2)
            styling += std::string("    w.") + propertyNames[p] +
                       (p < firstColor ? " = 0.25\n" : " = __blue.withAlpha(32)\n");
        // With G = 18, widget 3 gets the rectangle 54, 126, 72, 36 before the scaling by S.
        placing += "    ($\"widget" + n + "\").position = Rectangle.new(" + n +
                   " * G, 7 * G, 4 * G, 2 * G).scaleByFactor(S)\n";
    }
    return "import \"ui\" for UI, Rectangle, RGBA\nimport \"widgets\"\nclass Plugin {\n"
           "  static createUI() {\n    __blue = RGBA.new(76, 73, 110, 255)\n    var w\n" +
           styling +
           "  }\n"
           "  static reflow() {\n    var G = 18\n    var S = UI.width / UI.defaultWidth\n" +
           placing + "  }\n}\n";
}

struct Editor : support::PlainEditor {
    Editor() : PlainEditor(Size{882, 585}) {
        // The ids have to match the names that layoutScript looks up.
        for (int i = 0; i < widgetCount; ++i)
            add<Widget>({}).setId("widget" + std::to_string(i));
    }

    void startScripts() {
        // The emplace below destroys the previous WrenSupport, so the class a widget has cached is
        // forgotten first.
        for (const auto& child : children())
            child->wrenClassCache = nullptr;
        scripts.emplace(context()).addModuleSource("plugin", script);
        scripts->registerScriptExports<Widget, Hint, Logo, Resizer, Console, Knob, Slider, Damping, Readout,
                                       Label, Radio, Curve, Meter, Spectrum, Toggle, Button>();
        scripts->callPluginFunction("createUI");
    }

    const std::string script = layoutScript();
    std::optional<WrenSupport> scripts;
};

void startStyleAndPlace(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) {
        editor.startScripts();
        editor.scripts->callPluginFunction("reflow");
    }
    state.counters["scriptBytes"] = double(editor.script.size());
    // The last line of reflow places the last widget, which was created with an empty box; if it
    // is still empty, the script stopped early.
    if (editor.children().back()->position().empty())
        state.SkipWithError("The script did not run to its end");
}

void placeAgain(benchmark::State& state) {
    Editor editor;
    editor.startScripts();
    // With startScripts outside the loop, this times reflow alone: 64 lookups by id and 64
    // placements.
    for (auto _ : state)
        editor.scripts->callPluginFunction("reflow");
}

BENCHMARK(startStyleAndPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(placeAgain)->Unit(benchmark::kMillisecond);

} // namespace
