#pragma once

#include "wrenvm/vm.h"
#include "zarvo/wren/exportclass.h"

namespace zarvo {

class IUIContext;

/// The script host of one editor: it owns the machine, supplies its modules and logs its errors.
///
///     scripts.addModuleSource("plugin", layoutScript);
///     scripts.registerScriptExports<UILogo, UIImageKnob, UISlider>();
///     scripts.callPluginFunction("createUI");
///
/// It has no lock: one thread at a time may use it, and never the audio thread.
class WrenSupport {
public:
    explicit WrenSupport(IUIContext& uiContext) : uiContext_(uiContext) {}
    WrenSupport(const WrenSupport&) = delete;
    WrenSupport& operator=(const WrenSupport&) = delete;

    /// Offers a copy of `text` for import. Of several with one name, the first wins.
    void addModuleSource(std::string_view name, std::string_view text);

    /// Offers a file for import, in preference to any other source, and has it watched for changes. This is
    /// for working on a layout while the editor is open.
    void addModuleFile(std::string_view name, std::string_view path);

    /// Gives each of these widget classes a script class in module "widgets", with the properties of its
    /// `scriptProperties` table. A class that is registered already is passed over.
    template <class... Widgets>
    void registerScriptExports() {
        (registerUIElementClass<Widgets>(), ...);
    }

    /// Runs the static method `name` of class `Plugin` in module "plugin". Errors are logged, no more.
    /// Does nothing when a running script brings it about, as one can by moving the root widget.
    void callPluginFunction(std::string_view name);

    /// For every animation frame, of `dt` seconds: lays the editor out again when a module file has changed.
    void pollScriptReload(double dt);

    /// The generated text of module "widgets", good until the next call.
    std::string_view widgetModuleSource();

    // For the foreign methods of module "ui".
    static WrenSupport& of(wrenvm::Vm& vm) { return *static_cast<WrenSupport*>(vm.userData()); }
    IUIContext& uiContext() const { return uiContext_; }
    std::span<const ScriptExportClass> exportedClasses() const { return exportedClasses_; }

private:
    struct ModuleSourceEntry {
        std::string name, text;
    };

    struct FileModuleEntry {
        std::string name, path;
        std::optional<std::string> text; ///< none until the file could be read
    };

    template <class Widget>
    void registerUIElementClass() {
        constexpr std::string_view name = fullClassNameOf<Widget>();
        if constexpr (requires { Widget::scriptProperties(); }) {
            static constexpr auto properties = Widget::scriptProperties();
            addExportedClass({typeid(Widget), name, properties});
        } else {
            addExportedClass({typeid(Widget), name, {}});
        }
    }

    void addExportedClass(ScriptExportClass exported);
    const ScriptExportClass* findExportedClass(const std::type_info& type) const;
    bool reloadScriptsThatChanged();
    void startWrenVM();
    std::optional<std::string_view> loadModule(std::string_view name);
    wrenvm::Value dollarOperator(wrenvm::Value id);
    wrenvm::Class* getWrenClassForThisUIELement(UIElement& widget);

    IUIContext& uiContext_;
    std::vector<ModuleSourceEntry> moduleSources_;
    std::vector<FileModuleEntry> fileModules_;
    std::vector<ScriptExportClass> exportedClasses_;
    std::string widgetsText_;
    double reloadTimer_ = 0;

    std::optional<wrenvm::Vm> vm_;
    std::int32_t vmGeneration_ = 0; ///< tells a widget's cached class from one of an earlier machine
    wrenvm::Class* cachedElementClass_ = nullptr;
};

} // namespace zarvo
