#pragma once

// A product's `PluginInfo` in the factory's terms.

#include "zarvo/client/plugininfo.h"
#include "zarvo/vst3/abi/factory.h"

namespace zarvo::vst3 {

PFactoryInfo describeVendor(const PluginInfo& plugin);
PClassInfo2 describeClass(const PluginInfo& plugin);

} // namespace zarvo::vst3
