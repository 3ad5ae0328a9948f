/*
 * Enters a VST3 library and takes its factory. All three exports must be found before the entry
 * function is called, so the exit function is known to exist when the destructor needs it.
 */
#include "host/module.h"

#include <stdexcept>

namespace host {
namespace {

constexpr const char* entryName = vst3::followsCOM ? "InitDll" : "ModuleEntry";
constexpr const char* exitName = vst3::followsCOM ? "ExitDll" : "ModuleExit";

} // namespace

Module::Module(const std::string& path) : library_(path) {
    const auto enter = library_.find<bool(void* handle)>(entryName);
    const auto getFactory = library_.find<vst3::IPluginFactory*()>("GetPluginFactory");
    if (enter && getFactory && library_.find<bool()>(exitName) && enter(nullptr))
        factory_.reset(getFactory());
    if (!factory_)
        throw std::runtime_error(path + " is not a VST3 library");
}

Module::~Module() {
    // The factory's code is in the library, so it goes before the exit call; library_ unloads
    // afterwards.
    factory_.reset();
    library_.find<bool()>(exitName)();
}

} // namespace host
