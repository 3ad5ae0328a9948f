#pragma once

#include <cstdint>
#include <string_view>

namespace zarvo {

enum class PluginCategory {
    none = -1,
    analyzer,
    delay,
    distortion,
    dynamics,
    equalizer,
    spatial,
    modulation,
    pitchShift,
    reverb,
    otherEffect,
    drums,
    sampler,
    synthesizer,
    otherInstrument,
};

struct PluginVersion {
    int major = 0, minor = 0, patch = 0;

    /// 0x00MMmmpp, as stored in a state chunk.
    constexpr std::uint32_t packed() const { return major << 16 | minor << 8 | patch; }
};

/// Who the plug-in is. Every text is a string literal, and so outlives the client and ends in a zero.
struct PluginInfo {
    std::string_view vendorName = "";
    std::string_view vendorUniqueID = ""; ///< four characters
    std::string_view vendorSupportEmail = "";
    std::string_view pluginName = "";
    std::string_view pluginHomepage = "";
    std::string_view pluginUniqueID = ""; ///< four characters
    PluginVersion publicVersion = {};
    bool hasGUI = false;
    bool isSynth = false;
    bool receivesMIDI = false;
    bool sendsMIDI = false;
    PluginCategory category = PluginCategory::none;

    // Reverse-domain names, for the bundles of macOS.
    std::string_view vstBundleIdentifier = "";
    std::string_view audioUnitBundleIdentifier = "";
    std::string_view aaxBundleIdentifier = "";
    std::string_view bundleIdentifier = "";
    std::string_view factoryIdentifier = "";
};

/// One pair of channel counts that a client can process.
struct LegalIO {
    int numInputs = 0, numOutputs = 0;

    constexpr bool operator==(const LegalIO&) const = default;
};

} // namespace zarvo
