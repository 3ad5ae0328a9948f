#pragma once

#include "zarvo/client/client.h"
#include "zarvo/core/sync.h"
#include "zarvo/core/vec.h"
#include "zarvo/flp/hostcommand.h"
#include "zarvo/flp/types.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>

namespace zarvo::flp {

/// One plug-in instance as the FL Studio host sees it, around one `Client`. The host calls the
/// dispatcher, the parameters and the state on its UI thread, the renders and voices on its audio
/// thread, and `MIDIIn` on either; it frees the instance with `DestroyObject`.
class FLPCLient final : public TFruityPlug {
public:
    /// The host knows the instance by `tag`; `host` must outlive it. The host frees the instance with
    /// `DestroyObject`.
    static FLPCLient* create(Owned<Client> client, TFruityPlugHost& host, intptr tag);

    FLPCLient(Owned<Client> client, TFruityPlugHost& host, intptr tag);
    /// The client goes first, then the host command.
    ~FLPCLient() override;

    /// For a host, or a test, that checks what the host sees.
    Client& client() const { return *client_; }

    static constexpr int defaultBlockFrames = 512;
    /// A larger block size from the host is taken as this; a render is cut into blocks either way.
    static constexpr int maxBlockFrames = 1 << 16;
    static constexpr int defaultSampleRate = 44100;
    static constexpr int maxVoices = 100;
    /// A stored state that claims more is refused; it is read in pieces, so a short one costs no more
    /// than it holds.
    static constexpr std::int32_t maxStateBytes = 1 << 24;

    void DestroyObject() override;
    intptr Dispatcher(int id, intptr index, intptr value) override;
    void Idle_Public() override {}
    void SaveRestoreState(IStream* stream, bool save) override;
    void GetName(int section, int index, int value, char* buffer) override;
    int ProcessEvent(int id, int value, int flags) override;
    int ProcessParam(int index, int value, int flags) override;
    void Eff_Render(const float* source, float* destination, int length) override;
    void Gen_Render(float* destination, int& length) override;
    TVoiceHandle TriggerVoice(TVoiceParams* parameters, intptr tag) override;
    void Voice_Release(TVoiceHandle handle) override { endVoice(handle); }
    void Voice_Kill(TVoiceHandle handle) override { endVoice(handle); }
    int Voice_ProcessEvent(TVoiceHandle handle, int event, int value, int flags) override;
    int Voice_Render(TVoiceHandle, float*, int&) override { return 0; }
    void NewTick() override {}
    void MIDITick() override {}
    void MIDIIn(int& message) override;
    void MsgIn(intptr) override {}
    int OutputVoice_ProcessEvent(TVoiceHandle, int, int, int) override { return 0; }
    void OutputVoice_Kill(TVoiceHandle) override {}

private:
    struct Voice {
        bool isActive = false;
        TVoiceParams* parameters = nullptr;
        intptr tag = 0;
        std::uint32_t serial = 0;
        int note = 0;
    };

    void showEditor(void* parentWindow);
    void tellWindowLimits(int* limits, int* step);
    IGraphics* ensureEditor();
    void applyPreset(int index);
    intptr isDiscrete(int index) const;

    void saveState(IStream& stream);
    void restoreState(IStream& stream);

    /// `source` is null for a generator. Cuts the render into blocks no longer than the last reset's.
    void render(const float* source, float* destination, int length, int numInputs);
    void resetClientIfNeeded(int numInputs, int numOutputs);
    void renderBlock(const float* source, float* destination, int frames, int numInputs);
    void passMIDIToClient();
    void passMIDIToHost();

    void endVoice(TVoiceHandle handle);

    Owned<Client> client_;
    TFruityPlugHost& host_;
    Owned<FLHostCommand> hostCommand_;
    UncheckedMutex editorMutex_;

    std::atomic<int> requestedBlockFrames_{defaultBlockFrames}, requestedSampleRate_{defaultSampleRate};
    int blockFrames_ = 0, sampleRate_ = 0; // of the last reset

    std::atomic<float> tempo_{120}, samplesPerTick_{32};
    std::atomic<bool> isPlaying_{false}, isDisabled_{false};

    Vec<float> inputLeft_, inputRight_, outputLeft_, outputRight_;

    std::int64_t positionInSamples_ = 0;
    std::atomic<double> songPositionInTicks_{std::numeric_limits<double>::quiet_NaN()};
    std::atomic<bool> positionChanged_{false};

    Vec<MidiMessage> pendingMIDI_;
    UncheckedMutex pendingMIDIMutex_;

    Vec<std::uint8_t> state_;

    std::array<Voice, maxVoices> voices_;
    std::array<int, maxVoices> freeVoices_;
    int numFreeVoices_ = 0;
    std::uint32_t noteSerial_ = 0; // wraps around
};

} // namespace zarvo::flp
