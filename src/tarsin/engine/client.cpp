/*
 * Connects the signal chain to the host and the editor. For each block the parameters are gathered
 * into one set of plain values and passed to the chain with the audio. When the chain returns a
 * measurement, it goes to the editor, provided one can be acquired at that moment. Presets take a
 * detour through a bank image.
 */
#include "tarsin/engine/client.h"

#include "tarsin/engine/chain.h"
#include "tarsin/engine/presets.h"

namespace tarsin {

TarsinClient::TarsinClient(EditorFactory editorFactory)
    : editorFactory_(editorFactory), chain_(zarvo::mallocNew<SignalChain>()) {
    // Called from the body, where the factory and the chain are already set and virtual calls
    // reach this class's overrides.
    build();
}

// Defined here because the header only declares SignalChain, and deleting it needs the complete
// type.
TarsinClient::~TarsinClient() = default;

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
    // The count is that of the real presets, not of the programs in the bank, which is padded with
    // spares.
    return zarvo::loadPresetsFromFXB(*this, makeFactoryBank(*this), int(factoryPresets().size()));
}

zarvo::Owned<zarvo::IGraphics> TarsinClient::createGraphics() {
    auto editor = editorFactory_ ? editorFactory_(*this) : nullptr;
    // Stays null without an editor or if the editor takes no measurements. The pointer does not
    // own the editor, which goes to the caller.
    sink_ = dynamic_cast<IFeedbackSink*>(editor.get());
    return editor;
}

int TarsinClient::latencySamples(double) const {
    return SignalChain::latencySamples;
}

void TarsinClient::reset(double sampleRate, int maxFrames, int, int) {
    chain_->reset(float(sampleRate), maxFrames);
}

void TarsinClient::processAudio(std::span<const float* const> inputs, std::span<float* const> outputs,
                                int frames, zarvo::TimeInfo) {
    if (frames <= 0)
        return;
    // Read once per block, so all stages work from the same values.
    ParameterValues values;
    for (int index = 0; index < numParameters; ++index)
        values[index] = plainValue(param(index));
    if (const FeedbackData* record = chain_->process(values, inputs, outputs, frames))
        handOver(*record);
}

void TarsinClient::handOver(const FeedbackData& record) {
    // `sink_` may be read only between acquire and release. If the editor cannot be acquired, the
    // record is dropped.
    if (!graphicsAcquire())
        return;
    if (sink_)
        sink_->sendFeedback(record);
    // Must be reached after every successful acquire, also when there is no sink.
    graphicsRelease();
}

} // namespace tarsin
