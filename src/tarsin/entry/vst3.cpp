// The exports of the VST3 libraries. Each system has its own names for the calls that follow loading and
// precede unloading; CMakeLists.txt picks them. There is nothing to do in any.

#include "tarsin/entry/product.h"
#include "zarvo/vst3/factory.h"

#pragma GCC visibility push(default)
extern "C" {

zarvo::vst3::IPluginFactory* GetPluginFactory() {
    return zarvo::vst3::getPluginFactory(tarsin::createClient);
}

// clang-format off
bool ModuleEntry(void*) { return true; }
bool ModuleExit()       { return true; }
bool InitDll()          { return true; }
bool ExitDll()          { return true; }
bool bundleEntry(void*) { return true; }
bool bundleExit()       { return true; }
// clang-format on
}
#pragma GCC visibility pop
