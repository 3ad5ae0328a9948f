#pragma once

#include "tarsin/engine/feedback.h"
#include "tarsin/engine/parameters.h"
#include "zarvo/client/client.h"

namespace tarsin {

class SignalChain;

/// The reverb as a plug-in: its identity, parameters and presets around the signal chain.
class TarsinClient final : public zarvo::Client {
public:
    /// Makes the editor, on the host's UI thread. If it is an `IFeedbackSink` it gets the measurements.
    using EditorFactory = zarvo::Owned<zarvo::IGraphics> (*)(TarsinClient& client);

    /// Without a factory the plug-in has no editor.
    explicit TarsinClient(EditorFactory editorFactory = nullptr);
    ~TarsinClient() override;

    int latencySamples(double /*sampleRate*/) const override;
    float tailSizeInSeconds() const override { return std::numeric_limits<float>::infinity(); }
    int maxFramesInProcess() const override { return 128; }

private:
    zarvo::PluginInfo buildPluginInfo() override;
    std::vector<zarvo::LegalIO> buildLegalIO() override { return {{1, 2}, {2, 2}}; }
    std::vector<zarvo::Owned<zarvo::Parameter>> buildParameters() override { return makeParameters(); }
    std::vector<zarvo::Preset> buildPresets() override;
    zarvo::Owned<zarvo::IGraphics> createGraphics() override;

    void reset(double sampleRate, int maxFrames, int numInputs, int numOutputs) override;
    void processAudio(std::span<const float* const> inputs, std::span<float* const> outputs, int frames,
                      zarvo::TimeInfo time) override;
    void handOver(const FeedbackData& record);

    const EditorFactory editorFactory_;
    const zarvo::Owned<SignalChain> chain_;
    IFeedbackSink* sink_ = nullptr; // the editor; published by the editor flag
};

} // namespace tarsin
