#include "tarsin/engine/client.h"

#include "tarsin/engine/presets.h"

namespace tarsin {

TarsinClient::TarsinClient(EditorFactory editorFactory) : editorFactory_(editorFactory) {
    build();
}

zarvo::PluginInfo TarsinClient::buildPluginInfo() {
    return {
        .vendorName = "Kestal Sounds",
        .vendorUniqueID = "Qivn",
        .vendorSupportEmail = "support@kestalsounds.example",
        .pluginName = "Tarsin",
        .pluginHomepage = "https://kestalsounds.example/tarsin",
        .pluginUniqueID = "@w38",
        .publicVersion = {1, 0, 0},
        .hasGUI = editorFactory_ != nullptr,
        .category = zarvo::PluginCategory::reverb,
        .vstBundleIdentifier = "example.kestalsounds.vst.Tarsin",
        .audioUnitBundleIdentifier = "example.kestalsounds.audiounit.Tarsin",
        .aaxBundleIdentifier = "example.kestalsounds.aax.Tarsin",
        .bundleIdentifier = "example.kestalsounds.Tarsin",
        .factoryIdentifier = "example.kestalsounds.Tarsin.factory",
    };
}

std::vector<zarvo::Preset> TarsinClient::buildPresets() {
    return zarvo::loadPresetsFromFXB(*this, makeFactoryBank(*this), int(factoryPresets().size()));
}

zarvo::Owned<zarvo::IGraphics> TarsinClient::createGraphics() {
    auto editor = editorFactory_ ? editorFactory_(*this) : nullptr;
    sink_ = dynamic_cast<IFeedbackSink*>(editor.get());
    return editor;
}

void TarsinClient::reset(double, int, int, int) {}

void TarsinClient::processAudio(std::span<const float* const> inputs, std::span<float* const> outputs,
                                int frames, zarvo::TimeInfo) {
    std::memmove(outputs[1], inputs.back(), frames * sizeof(float));
    std::memmove(outputs[0], inputs.front(), frames * sizeof(float));
}

} // namespace tarsin
