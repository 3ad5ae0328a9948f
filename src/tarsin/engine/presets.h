#pragma once

#include "tarsin/engine/parameters.h"
#include "zarvo/client/client.h"

#include <initializer_list>

namespace tarsin {

/// One parameter's plain value.
struct Setting {
    ParamIndex param;
    double value;
};

struct FactoryPreset {
    std::string_view name;
    std::initializer_list<Setting> settings; ///< Where it differs from the defaults.
};

std::span<const FactoryPreset> factoryPresets();

/// The presets as a VST2-style bank image, for a client whose parameters are built. The bank has 28
/// programs; those after the factory presets are spare.
zarvo::Vec<std::uint8_t> makeFactoryBank(const zarvo::Client& client);

} // namespace tarsin
