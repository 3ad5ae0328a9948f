/*
 * Runs the plugin's layout script and rebuilds the machine when a watched file changes.
 * callPluginFunction rereads the files, makes sure that a machine exists and then interprets a
 * small import and call; the machine comes back through loadModule for sources and dollarOperator
 * for widgets. Class pointers belong to one machine, so vmGeneration_ and cachedElementClass_ are
 * renewed along with it. exportedClasses_ outlives the machines, and its order gives the class
 * indices in the generated text.
 */
#include "zarvo/wren/wrensupport.h"

#include "zarvo/core/file.h"
#include "zarvo/core/log.h"
#include "zarvo/gui/element.h"
#include "zarvo/wren/wren_ui.h"

#include <cstdio>

namespace zarvo {

using wrenvm::Slots;
using wrenvm::Value;
using wrenvm::Vm;

namespace {

// Each check reads every module file in full, which is why it does not happen on every frame.
constexpr double reloadPollSeconds = 0.2;

// A thousand times what a layout takes. An endless loop ends here instead of freezing the host's window.
constexpr std::uint64_t maxStepsPerCall = 20'000'000;

std::string_view asText(const std::uint8_t* bytes, std::size_t count) {
    return {reinterpret_cast<const char*>(bytes), count};
}

wrenvm::ForeignMethod bindForeignMethod(Vm&, std::string_view module, std::string_view className,
                                        bool isStatic, std::string_view signature) {
    return module == "ui" ? wrenUIBindForeignMethod(className, isStatic, signature) : nullptr;
}

std::unique_ptr<wrenvm::ForeignData> allocateElement(Vm&, Slots) {
    // An Element that a script creates starts without a widget; findIdAndBecomeThat_ fills it in.
    // dollarOperator makes its own filled handle instead.
    return std::make_unique<ElementHandle>();
}

wrenvm::ForeignAllocator bindForeignClass(Vm&, std::string_view module, std::string_view className) {
    return module == "ui" && className == "Element" ? allocateElement : nullptr;
}

void print(Vm&, const std::string& text) {
    std::puts(text.c_str());
}

void logError(Vm&, wrenvm::ErrorType type, const std::string& module, int line, const std::string& message) {
    switch (type) {
    case wrenvm::ErrorType::compile:
        return debugLogf("%s(%d): Error: %s\n", module.c_str(), line, message.c_str());
    case wrenvm::ErrorType::runtime: return debugLogf("wren crash: %s\n", message.c_str());
    case wrenvm::ErrorType::stackTrace:
        return debugLogf("  %s.%s:%d\n", module.c_str(), message.c_str(), line);
    }
}

} // namespace

void WrenSupport::addModuleSource(std::string_view name, std::string_view text) {
    moduleSources_.push_back({std::string(name), std::string(text)});
}

void WrenSupport::addModuleFile(std::string_view name, std::string_view path) {
    fileModules_.push_back({std::string(name), std::string(path), std::nullopt});
}

void WrenSupport::callPluginFunction(std::string_view name) {
    // This must come before the reload, which could destroy the machine whose script is still on
    // the stack. Before the first call there is no machine to ask.
    if (vm_ && vm_->isRunning())
        return;
    reloadScriptsThatChanged();
    // In a block, so that the import leaves no variable behind for the next call to clash with.
    vm_->interpret("", "{\n \nimport \"plugin\" for Plugin\n Plugin." + std::string(name) + "()\n}\n");
}

void WrenSupport::pollScriptReload(double dt) {
    reloadTimer_ += dt;
    // With frames of 0.03 seconds the seventh, at 0.21, triggers a check. The remainder is
    // dropped, so a long frame causes one check and not several.
    if (reloadTimer_ > reloadPollSeconds) {
        reloadTimer_ = 0;
        if (reloadScriptsThatChanged())
            callPluginFunction("reflow");
    }
}

std::string_view WrenSupport::widgetModuleSource() {
    // The generated classes derive from UIElement, and their colour getters call RGBA.new, so both
    // names must be imported. The text is kept in a member because the returned view points into
    // it.
    widgetsText_ = "import \"ui\" for UIElement, RGBA\n";
    for (std::size_t index = 0; index < exportedClasses_.size(); ++index)
        exportedClasses_[index].appendDefinition(widgetsText_, index);
    return widgetsText_;
}

void WrenSupport::addExportedClass(ScriptExportClass exported) {
    // A repeated class keeps its first entry and index. Entries are only ever appended, so indices
    // already written into a running machine's "widgets" module stay valid.
    if (!findExportedClass(exported.concreteClassInfo()))
        exportedClasses_.push_back(std::move(exported));
}

const ScriptExportClass* WrenSupport::findExportedClass(const std::type_info& type) const {
    for (const ScriptExportClass& exported : exportedClasses_) {
        if (exported.concreteClassInfo() == type)
            return &exported;
    }
    return nullptr;
}

// A machine exists afterwards: a fresh one if a file has changed.
bool WrenSupport::reloadScriptsThatChanged() {
    bool changed = false;
    for (FileModuleEntry& module : fileModules_) {
        const Vec<std::uint8_t> contents = readFile(module.path.c_str());
        const std::string_view text = asText(contents.data(), contents.size());
        // A read that yields no data keeps the last text. An entry without text differs from
        // whatever is read, so the first successful read counts as a change.
        if (contents.data() && module.text != text) {
            module.text = text;
            changed = true;
        }
    }
    // Dropping the machine also drops the modules it had imported, so the next import asks
    // loadModule for the new text.
    if (changed)
        vm_.reset();
    startWrenVM();
    return changed;
}

void WrenSupport::startWrenVM() {
    if (vm_)
        return;
    // The machine holds this object's address as user data, and the callbacks get back to it
    // through of(). The object must therefore stay in place while the machine lives.
    vm_.emplace(wrenvm::Configuration{
        .loadModuleFn = [](Vm& vm, std::string_view name) { return of(vm).loadModule(name); },
        .bindForeignMethodFn = bindForeignMethod,
        .bindForeignClassFn = bindForeignClass,
        .writeFn = print,
        .errorFn = logError,
        .dollarOperatorFn = [](Vm& vm, Slots slots) { return of(vm).dollarOperator(slots[0]); },
        .initialHeapSize = 10 << 20,
        .minHeapSize = 1 << 20,
        .heapGrowthPercent = 50,
        .maxSteps = maxStepsPerCall,
        .acceptSemicolons = true,
        .userData = this,
    });
    ++vmGeneration_;
    // The old pointer refers to a class of the previous machine. Classes cached in widgets are not
    // visited; the new generation number makes them stale.
    cachedElementClass_ = nullptr;
}

std::optional<std::string_view> WrenSupport::loadModule(std::string_view name) {
    // Files come before texts, and both before the built-in names, so a host can replace "widgets"
    // or "ui". A file that has no text yet ends the search with nothing, even if a text of the
    // same name was added.
    for (const FileModuleEntry& module : fileModules_) {
        if (module.name == name)
            return module.text;
    }
    for (const ModuleSourceEntry& module : moduleSources_) {
        if (module.name == name)
            return module.text;
    }
    if (name == "widgets")
        return widgetModuleSource();
    if (name == "ui")
        return asText(uiModuleSource().data(), uiModuleSource().size());
    return std::nullopt;
}

Value WrenSupport::dollarOperator(Value id) {
    UIElement* widget = id.string() ? uiContext_.getElementById(*id.string()) : nullptr;
    // An unknown id gives a script null and no error, and does so before the modules are checked.
    if (!widget)
        return {};
    for (const std::string module : {"ui", "widgets"}) {
        if (!vm_->hasModule(module))
            return vm_->fail("module \"" + module + "\" is not imported");
    }
    if (!cachedElementClass_)
        cachedElementClass_ = vm_->findClass("ui", "Element");
    wrenvm::Class* widgetClass = getWrenClassForThisUIELement(*widget);
    if (!widgetClass || !cachedElementClass_)
        return vm_->fail("cannot create a IUElement from operator $");

    // The foreign object holding the widget is made first, since it is the single argument for the
    // new instance of the widget's class.
    const Value element = vm_->newForeign(*cachedElementClass_, std::make_unique<ElementHandle>(widget));
    return vm_->newInstance(*widgetClass, {&element, 1});
}

// A widget whose class is not exported is a plain UIElement to scripts.
wrenvm::Class* WrenSupport::getWrenClassForThisUIELement(UIElement& widget) {
    // The generation is compared before the cached pointer is used, because that pointer may
    // belong to a machine that is gone. A lookup that found nothing is not remembered and is tried
    // again next time.
    if (!widget.wrenClassCache || widget.wrenClassGeneration != vmGeneration_) {
        // typeid on a reference gives the object's dynamic type, so a subclass of an exported
        // class does not match its base.
        const ScriptExportClass* exported = findExportedClass(typeid(widget));
        widget.wrenClassCache = exported ? vm_->findClass("widgets", exported->wrenClassName())
                                         : vm_->findClass("ui", "UIElement");
        widget.wrenClassGeneration = vmGeneration_;
    }
    return static_cast<wrenvm::Class*>(widget.wrenClassCache);
}

} // namespace zarvo
