/*
 * Runs short Wren scripts against a small editor and checks what they print and what they change
 * in its widgets. The test widgets count redraws and restyles instead of drawing, which shows
 * whether a write took effect. ScriptedEditor wraps a script body in a Plugin class, runs it
 * through reflow() and returns the captured output. The first source given for a module name stays
 * in force, so most cases build a fresh editor.
 */
#include "zarvo/wren/wrensupport.h"

#include "support/plaineditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace zarvo {
namespace {

class Plate : public UIElement {
public:
    explicit Plate(UIContext& context) : UIElement(context, flagRaw) {}

    static constexpr auto scriptProperties() {
        return std::array{scriptProperty<&Plate::lit>("lit"), scriptProperty<&Plate::color>("color")};
    }

    void setDirtyWhole(UILayer) override { ++redraws; }

    int redraws = 0;
    bool lit = false;
    RGBA color;
};

class Dial : public Plate {
public:
    using Plate::Plate;

    // The inherited properties follow the class's own: i8 to style are 0 to 7, lit is 8 and color
    // is 9. The tests that call getProp_ and its relatives directly rely on these numbers.
    static constexpr auto scriptProperties() {
        return withInherited<Plate>(std::array{
            scriptProperty<&Dial::i8_>("i8"),
            scriptProperty<&Dial::u8_>("u8"),
            scriptProperty<&Dial::i16_>("i16"),
            scriptProperty<&Dial::u16_>("u16"),
            scriptProperty<&Dial::u32_>("u32"),
            scriptProperty<&Dial::f32_>("f32"),
            scriptProperty<&Dial::f64_>("f64"),
            scriptProperty<&Dial::style_, &Dial::restyle>("style"),
        });
    }

    int restyles = 0;

private:
    // The underlying type is int, so a script's -7 is stored although it names no style, while 3e9
    // does not fit and changes nothing.
    enum class Style { flat, round };

    void restyle() { ++restyles; }

    std::int8_t i8_ = 0;
    std::uint8_t u8_ = 0;
    std::int16_t i16_ = 0;
    std::uint16_t u16_ = 0;
    std::uint32_t u32_ = 0;
    float f32_ = 0;
    double f64_ = 0;
    Style style_ = Style::flat;
};

// Not registered, so scripts see it as a plain UIElement although its base class is registered.
struct UnregisteredDial : Dial {
    using Dial::Dial;
};

/// An editor whose layout is done by its script, as a product's is.
struct ScriptedEditor : support::PlainEditor {
    ScriptedEditor() : PlainEditor(Size{200, 100}) {
        dial.setId("dial");
        other.setId("other");
        // The repeated Plate adds nothing: Plate is class 0, Dial is class 1, and there is no
        // class 2.
        scripts.registerScriptExports<Plate, Dial, Plate>();
    }

    void reflow() override { scripts.callPluginFunction("reflow"); }

    /// Runs `body` as Plugin.reflow(), with `d` for the dial.
    std::string run(const std::string& body) {
        // A second call on the same editor runs the first body again, as the new source is
        // ignored.
        scripts.addModuleSource("plugin", pluginModule(body));
        return logOf([&] { reflow(); });
    }

    static std::string pluginModule(const std::string& body) {
        return "import \"ui\" for UI, UIElement, Element, Point, Size, Rectangle, RGBA\n"
               "import \"widgets\";\n"
               "class Plugin {\n"
               "  static show(value) { System.write(value) }\n"
               "  static reflow() {\n"
               "    var d = $\"dial\";\n" +
               body + "\n}\n}";
    }

    template <class Action>
    static std::string logOf(Action action) {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }

    Dial& dial = add<Dial>({0, 0, 10, 20});
    UnregisteredDial& other = add<UnregisteredDial>({0, 0, 1, 1});
    WrenSupport scripts{context()};
};

TEST(ScriptExports, GenerateOneClassForEachWidgetClass) {
    support::PlainEditor editor(Size{1, 1});
    WrenSupport scripts(editor.context());
    scripts.registerScriptExports<UIElement, Plate, UIElement, Plate>();
    EXPECT_EQ(scripts.widgetModuleSource(), R"(import "ui" for UIElement, RGBA
class UIElement is UIElement {

}

class Plate is UIElement {
  lit{
    return e.getProp_(1,0)
  }
  lit=(x){
    e.setProp_(1,0,x)
  }
  lit(x){
    e.setProp_(1,0,x)
    return this
  }
  color{
    return RGBA.new( e.getPropRGBA_(1,1,0),e.getPropRGBA_(1,1,1),e.getPropRGBA_(1,1,2),e.getPropRGBA_(1,1,3))
  }
  color=(c){
    e.setPropRGBA_(1,1,c.r, c.g, c.b, c.a)
  }
  color(c){
    e.setPropRGBA_(1,1,c.r, c.g, c.b, c.a)
    return this
  }

}

)");
}

TEST(ScriptProperties, ConvertValuesAndRedrawOnlyOnAChange) {
    // Integers drop their fraction and wrap: 300.7 becomes 300 and is stored in a u8 as 300 - 256
    // = 44. Values of the wrong kind or far out of range leave the property alone.
    const struct {
        std::string property, value, stored;
        int redrawsAfterTwoWrites;
    } cases[] = {
        {"lit", "true", "true", 1},
        {"lit", "1", "false", 0},
        {"i8", "200", "-56", 1},
        {"u8", "300.7", "44", 1},
        {"i16", "-2.9", "-2", 1},
        {"u16", "-1", "65535", 1},
        {"u32", "4e9", "4000000000", 1},
        {"u32", "-1", "4294967295", 1},
        {"u32", "1e300", "0", 0},
        {"style", "-7", "-7", 1},
        {"style", "3e9", "0", 0},
        {"style", "Num.nan", "0", 0},
        {"f32", "0.1", "0.10000000149012", 1},
        {"f32", "\"1\"", "0", 0},
        {"f32", "Num.nan", "nan", 2},
        {"f64", "0.1", "0.1", 1},
    };
    for (const auto& [property, value, stored, redraws] : cases) {
        SCOPED_TRACE(property + " = " + value);
        ScriptedEditor editor;
        editor.dial.redraws = 0;
        const std::string target = "d." + property;
        EXPECT_EQ(
            editor.run(target + " = " + value + "\nshow(" + target + "(" + value + ")." + property + ")"),
            stored + "\n");
        EXPECT_EQ(editor.dial.redraws, redraws);
        EXPECT_EQ(editor.dial.restyles, property == "style" ? redraws : 0);
    }
}

TEST(ScriptProperties, ColoursAreClampedAndWrittenWholeOrNotAtAll) {
    ScriptedEditor editor;
    editor.dial.redraws = 0;
    // The first colour is stored as 255, 0, 12, 255. The later writes repeat it or hold something
    // that is not a number, so one redraw remains. Whitening by half takes 12 to (12 + 255) / 2 =
    // 133.5, and blackening 100 by a quarter gives 75.
    EXPECT_EQ(editor.run(R"(d.color = RGBA.new(300, -5, 12.9, 255)
        d.color(d.color).color(RGBA.new(1, 2, 3, "4")).color(RGBA.grey(Num.nan))
        for (c in [d.color.whiten(0.5), RGBA.grey(100).blacken(0.25).withAlpha(7)]) show([c.r, c.g, c.b, c.a]))"),
              "[255, 127.5, 133.5, 255]\n[75, 75, 75, 7]\n");
    EXPECT_EQ(editor.dial.color, (RGBA{255, 0, 12, 255}));
    EXPECT_EQ(editor.dial.redraws, 1);
}

TEST(UIModule, FindsWidgetsAsInstancesOfTheirExactClass) {
    EXPECT_EQ(
        ScriptedEditor().run(R"(show([d.type, d is UIElement, ($"other").type, $"nope", d.width, d.height])
                                      show([UI.getElementById("dial").type, UI.root.type, UI.defaultWidth, UI.defaultHeight]))"),
        "[Dial, true, UIElement, null, 10, 20]\n[Dial, UIElement, 200, 100]\n");
}

TEST(UIModule, PlacesWidgetsAndIgnoresNonsense) {
    ScriptedEditor editor;
    EXPECT_EQ(editor.run(R"(d.position(Rectangle.new(10.9, 20, 30.5, 40)).visibility(false).zOrder(-3.9)
        for (bad in [null, "1", Num.nan, 3e9]) d.position(Rectangle.new(0, 0, 1, bad)).visibility(bad).zOrder(bad)
        ($"other").position = Rectangle.new(Point.new(1, 1), Size.new(1, 1)).scaleByFactor(1.5))"),
              "");
    // Position and size lose their fractions before they are added: 10.9 and 30.5 give 10 + 30 =
    // 40, where the sum 41.4 would have given 41.
    EXPECT_EQ(editor.dial.position(), (Box{10, 20, 40, 60}));
    EXPECT_FALSE(editor.dial.visible());
    EXPECT_EQ(editor.dial.zOrder(), -3);
    EXPECT_EQ(editor.other.position(), (Box{2, 2, 3, 3}));
}

TEST(UIModule, MisuseIsAScriptErrorOrHasNoEffect) {
    const std::string noProperty = "wren crash: Element has no such property.";
    const std::pair<std::string, std::string> cases[] = {
        {"UIElement.new(\"nope\").width", "wren crash: Element holds no widget."},
        {"Element.new(1)", "wren crash: Id must be a string."},
        {"Element.new(\"nope\").getProp_(1, 0)", noProperty},
        {"d.e.getProp_(2, 0)", noProperty},
        {"d.e.setProp_(1, -1, 0)", noProperty},
        {"UI.root.e.setProp_(1, 0, 0)", noProperty},
        {"show([d.e.getPropRGBA_(1, 9, 4), d.e.getPropRGBA_(1, 9, -1), d.e.getPropRGBA_(1, 0, 0), "
         "d.e.getProp_(1, 9)])",
         "[null, null, null, null]"},
        {"d.e.setPropRGBA_(1, 0, 9, 9, 9, 9)\nshow([d.i8, d.u8])", "[0, 0]"},
        {"UI.root.position = Rectangle.new(0, 0, UI.root.width + 1, 1)\nshow(1)", "1"},
    };
    for (const auto& [body, firstLine] : cases) {
        const std::string log = ScriptedEditor().run(body);
        // A crash also logs a stack trace, so just the first line is compared.
        EXPECT_EQ(log.substr(0, log.find('\n')), firstLine) << body;
    }
}

TEST(ScriptHost, LogsErrorsAndGoesOn) {
    ScriptedEditor editor;
    const std::string crash =
        "wren crash: Null does not implement 'lit'.\n\n  plugin.reflow():7\n\n  .(script):4\n\n";
    EXPECT_EQ(editor.run("($\"nope\").lit"), crash);
    // The same crash again shows both that the first source stays and that the host still runs
    // scripts after an error.
    EXPECT_EQ(editor.run("show(\"the first source of a name wins\")"), crash);

    EXPECT_TRUE(ScriptedEditor().run("var 1").starts_with(
        "plugin(7): Error: Error at '1': Expect variable name.\n\n"));

    ScriptedEditor withoutImports;
    withoutImports.scripts.addModuleSource("plugin", "import \"ui\"\n$\"dial\"");
    EXPECT_TRUE(withoutImports.run("").starts_with("wren crash: module \"widgets\" is not imported\n"));
}

TEST(ScriptHost, ReloadsAChangedFileIntoAFreshMachine) {
    // The process id keeps test runs at the same time from sharing a file.
    const auto path =
        std::filesystem::temp_directory_path() / ("layout" + std::to_string(getpid()) + ".wren");
    const auto save = [&](const std::string& body) {
        std::ofstream(path) << ScriptedEditor::pluginModule(body);
    };
    ScriptedEditor editor;
    const auto poll = [&](double dt) { return editor.logOf([&] { editor.scripts.pollScriptReload(dt); }); };

    save("show(d.u8(1).u8)");
    editor.scripts.addModuleFile("plugin", path.string());
    EXPECT_EQ(editor.run("show(\"built in\")"), "1\n");
    EXPECT_EQ(poll(0.3), "");
    save("show([d.u8(2).u8, d is UIElement])");
    // The first 0.15 seconds are too short for another look at the file; the next poll brings the
    // sum to 0.3, reloads and runs the layout by itself.
    EXPECT_EQ(poll(0.15), "");
    EXPECT_EQ(poll(0.15), "[2, true]\n");
    std::filesystem::remove(path);
    // With the file gone, the script loaded last stays in use.
    EXPECT_EQ(editor.run(""), "[2, true]\n");
}

} // namespace
} // namespace zarvo
