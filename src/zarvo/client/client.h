#pragma once

#include "zarvo/client/graphics.h"
#include "zarvo/client/host.h"
#include "zarvo/client/midi.h"
#include "zarvo/client/params.h"
#include "zarvo/client/plugininfo.h"
#include "zarvo/client/preset.h"

#include <atomic>
#include <span>
#include <vector>

namespace zarvo {

/// The host's transport at the first frame of a slice.
struct TimeInfo {
    double tempo = 120;
    std::int64_t timeInSamples = 0;
    bool hostIsPlaying = false;
};

/// One plug-in instance, whatever the format. A product derives from it, overrides the builders and the
/// audio callbacks, and calls `build` in its constructor. A format client owns it and drives it.
class Client : public IClient {
public:
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    virtual ~Client();

    // What the instance is. Fixed once built; any thread.

    const PluginInfo& pluginInfo() const { return info_; }
    std::span<const LegalIO> legalIOs() const { return legalIOs_; }
    bool isLegalIO(int numInputs, int numOutputs) const;
    int maxInputs() const { return maxInputs_; }
    int maxOutputs() const { return maxOutputs_; }

    int numParams() const { return int(params_.size()); }
    bool isValidParamIndex(int index) const { return index >= 0 && index < numParams(); }
    Parameter& param(int index) const { return *params_[index]; }
    /// For a product, which knows what kind each of its parameters is.
    template <class Kind>
    Kind& param(int index) const {
        return static_cast<Kind&>(param(index));
    }

    PresetBank& presetBank() const { return *presetBank_; }
    Preset makeDefaultPreset() const;

    virtual int latencySamples(double /*sampleRate*/) const { return 0; }
    /// May be infinite.
    virtual float tailSizeInSeconds() const { return 0; }
    /// The longest slice that `processAudio` takes; 0 for any.
    virtual int maxFramesInProcess() const { return 0; }

    // The host's side.

    /// Before the editor exists. `host` must outlive the editor's window.
    void setHostCommand(IHostCommand* host);
    /// Any thread. The caller has checked the index.
    void setParameterFromHost(int index, float normalized) const { param(index).setFromHost(normalized); }

    /// Audio thread: before processing, and whenever one of these changes. A rate outside
    /// [`lowestSampleRate`, `highestSampleRate`] is taken as the nearest end, and one that is no number as
    /// 48 kHz: a host that announces 0 Hz or a billion must not make the client size its delays for it.
    void resetFromHost(double sampleRate, int maxFrames, int numInputs, int numOutputs);
    static constexpr double lowestSampleRate = 1000, highestSampleRate = 1536000;
    /// Audio thread. `frames` is at most the maximum of the last reset. When the block is sliced, the
    /// caller's channel pointers are left pointing past it.
    void processAudioFromHost(std::span<const float*> inputs, std::span<float*> outputs, int frames,
                              TimeInfo time, bool doNotSplit = false);

    // MIDI. Audio thread, but for `sendMIDIMessagesFromUI`.

    /// The offset counts from the next frame to be processed.
    void enqueueMIDIFromHost(MidiMessage message) { midiIn_.insertElement(message); }
    void sendMIDIMessage(MidiMessage message) { midiOut_.insertElement(message); }
    void sendMIDIMessagesFromUI(std::span<const MidiMessage> messages);
    /// At the start of each host block: empties `outgoingMIDI` and takes over the editor's messages.
    void beginMIDIBlock();
    /// What is due to the host, with offsets from the start of the host block.
    std::span<const MidiMessage> outgoingMIDI() const { return outgoingMIDI_; }

    // The editor. It is made on demand and lives as long as the client.

    /// Host's UI thread. Null when the product has no editor.
    IGraphics* createGraphicsLazily();
    /// Host's UI thread. Null until created.
    IGraphics* graphics() const { return graphics_.get(); }
    /// Any thread; never waits. Takes the editor flag, or answers null when there is no editor or another
    /// thread has the flag. Pair every success with `graphicsRelease`.
    IGraphics* graphicsAcquire();
    void graphicsRelease() { graphicsIsAvailable_ = true; }

    bool requestResize(int width, int height) override;
    bool notifyResized() override;
    /// Editor's threads, after the editor has loaded a preset: the host's own display of the values
    /// follows.
    void paramValuesChanged();
    DAW getDAW() override;
    PluginFormat getPluginFormat() override;
    Hold hold() override;
    bool runOnUIThread(const std::function<void()>& errand) override;

    // State beyond the parameters. Any thread, one at a time.

    /// Appends.
    virtual void saveState(Vec<std::uint8_t>& /*state*/) {}
    /// Must change nothing when it answers false.
    virtual bool loadState(Bytes /*state*/) { return true; }

protected:
    Client() = default;

    /// Runs the four builders, in the order below. A base constructor could not reach the overrides.
    void build();

    virtual PluginInfo buildPluginInfo() = 0;
    virtual std::vector<LegalIO> buildLegalIO() = 0;
    /// In index order.
    virtual std::vector<Owned<Parameter>> buildParameters() { return {}; }
    /// At least one; by default just "Default".
    virtual std::vector<Preset> buildPresets();

    virtual Owned<IGraphics> createGraphics() { return nullptr; }

    /// Audio thread. No later slice is longer than `maxFrames`.
    virtual void reset(double sampleRate, int maxFrames, int numInputs, int numOutputs) = 0;
    /// Audio thread. An output may be the same buffer as an input.
    virtual void processAudio(std::span<const float* const> inputs, std::span<float* const> outputs,
                              int frames, TimeInfo time) = 0;

    /// Inside `processAudio`: the host's messages for this slice, with offsets from its start.
    std::span<const MidiMessage> incomingMIDI() const { return incomingMIDI_; }

private:
    void processSlice(std::span<const float*> inputs, std::span<float*> outputs, int frames, TimeInfo time);

    PluginInfo info_;
    std::vector<LegalIO> legalIOs_;
    int maxInputs_ = 0, maxOutputs_ = 0, sliceFrames_ = 0;
    std::vector<Owned<Parameter>> params_;
    Vec<std::uint8_t> defaultExtraState_;
    Owned<PresetBank> presetBank_;
    IHostCommand* host_ = nullptr;

    MidiQueue midiIn_, midiOut_;
    Vec<MidiMessage> incomingMIDI_, outgoingMIDI_, midiFromUI_;
    std::int64_t midiBlockStart_ = 0;
    UncheckedMutex midiFromUIMutex_;

    Owned<IGraphics> graphics_;
    std::atomic<bool> graphicsIsAvailable_{false};
};

/// How an entry point tells its format client what to instantiate.
using ClientFactory = Owned<Client> (*)();

} // namespace zarvo
