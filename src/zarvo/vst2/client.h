#pragma once

#include "zarvo/client/channels.h"
#include "zarvo/client/client.h"
#include "zarvo/core/lockedqueue.h"
#include "zarvo/vst2/hostcommand.h"

namespace zarvo::vst2 {

/// A change that the dispatcher hands to the audio thread, which applies it at its next block start.
struct AudioThreadMessage {
    enum Type : std::int32_t { reset = 0, midi = 1 };

    Type type = reset;
    // For a reset: everything the client is reset for, and how the host's channels map onto it.
    std::int32_t maxFrames = 0;
    float sampleRate = 0;
    std::int32_t hostInputs = 0, hostOutputs = 0, usedInputs = 0, usedOutputs = 0;
    MidiMessage midiMessage;
};

/// Makes an instance and hands the host its record; null when there is no callback. The record leads
/// to the instance, which lives until the host sends effClose.
AEffect* createEffect(HostCallback host, ClientFactory createClient);

/// One plug-in instance: the record that the host holds, the product's client, and what lies between
/// them. The host's UI thread calls the dispatcher (MIDI events may come from the audio thread); the
/// audio thread calls the process callbacks. Settings reach the audio thread only as messages.
class VST2Client {
public:
    VST2Client(Owned<Client> client, HostCallback host);
    VST2Client(const VST2Client&) = delete;
    VST2Client& operator=(const VST2Client&) = delete;
    ~VST2Client();

    AEffect* effect() { return &effect_; }

    /// Keeps the instance until the result goes, for a thread of the editor's own that calls the host.
    Hold hold();
    /// effClose: the host lets go, and the last hold destroys the instance.
    void letGo();

    // In dispatcher.cpp.
    std::intptr_t dispatch(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                           float opt);

    // In process.cpp. The audio thread.
    void processReplacing(float** inputs, float** outputs, int frames);
    void processDoubleReplacing(double** inputs, double** outputs, int frames);
    /// Adds to the host's outputs.
    void processAccumulating(float** inputs, float** outputs, int frames);
    void setParameter(int index, float value);
    float getParameter(int index) const;

    /// A full queue keeps the newest reset, at the expense of its oldest message, which the reset would
    /// clear anyway, and never holds up the thread that posts.
    static constexpr int queueCapacity = 2048;

private:
    struct Layout {
        int hostInputs = 0, hostOutputs = 0, usedInputs = 0, usedOutputs = 0;
    };

    std::intptr_t dispatchParameter(std::int32_t opcode, std::int32_t index, void* ptr);
    std::intptr_t dispatchProgram(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr);
    std::intptr_t dispatchEditor(std::int32_t opcode, void* ptr);
    std::intptr_t describePin(std::int32_t index, void* ptr, int count, const char* stem) const;
    std::intptr_t canDo(std::string_view feature) const;
    std::intptr_t saveChunk(void* ptr);
    bool applyParameterText(int index, const char* text);
    void receiveEvents(const VstEvents* events);
    void chooseLegalIO(int hostInputs, int hostOutputs);
    void postResetMessage();

    // In process.cpp.
    template <class Sample>
    void process(Sample** inputs, Sample** outputs, int frames, bool accumulates);
    void processMessages();
    TimeInfo hostTimeInfo();
    void sendMIDIToHost();

    AEffect effect_{};
    std::atomic<int> holders_{1}; ///< the host, until effClose, and the editor's calls in flight
    VSTHostFromClientPOV host_;   // before the client, whose editor may use it to the last
    Owned<Client> client_;

    // The dispatcher's side.
    float sampleRate_ = 44100;
    int maxFrames_ = 128;
    Layout layout_;
    Vec<std::uint8_t> lastChunk_;
    ERect editorRect_{}; ///< whose address effEditGetRect hands out
    UncheckedMutex editorMutex_;

    LockedQueue<AudioThreadMessage> queue_{queueCapacity};

    // The audio thread's side.
    Layout audioLayout_;
    bool isReset_ = false;
    int sliceFrames_ = 0;
    std::int64_t framesProcessed_ = 0;
    SliceBuffers buffers_;
};

} // namespace zarvo::vst2
