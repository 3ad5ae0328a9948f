#pragma once

#include "support/probeclient.h"

#include <string_view>

namespace probe {

/// Whether the clients made from now on take and send MIDI.
inline bool withMIDI = false;

/// When not empty, the clients made from now on are plain ones of this name, without an editor.
inline std::string_view plainName;

/// A client that is only a name, for what the description makes of names.
class NamedClient final : public zarvo::Client {
public:
    explicit NamedClient(std::string_view name) : name_(name) { build(); }

private:
    zarvo::PluginInfo buildPluginInfo() override {
        return {.vendorUniqueID = "Makr",
                .pluginName = name_,
                .pluginUniqueID = "Prob",
                .category = zarvo::PluginCategory::reverb};
    }
    std::vector<zarvo::LegalIO> buildLegalIO() override { return {{2, 2}}; }
    void reset(double, int, int, int) override {}
    void processAudio(std::span<const float* const>, std::span<float* const>, int, zarvo::TimeInfo) override {
    }

    std::string_view name_;
};

} // namespace probe
