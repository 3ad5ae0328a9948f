#pragma once

// The host's side of the FL Studio native plug-in interface, declared as this framework uses it: the
// record that a plug-in derives from, the host record, its stream and a voice's levels. Only what the
// client calls or fills in is here.

#include <cstdint>

namespace zarvo::flp {

/// A number or a pointer, as the host passes either in one argument.
using intptr = std::intptr_t;
/// Zero for no voice, else what the plug-in answered to `TriggerVoice`.
using TVoiceHandle = intptr;

/// Dispatcher messages that the host sends to the plug-in.
namespace message {
inline constexpr int showEditor = 0; ///< value: the parent window, or null to close
inline constexpr int processMode = 1;
inline constexpr int flush = 2;
inline constexpr int setBlockSize = 3;
inline constexpr int setSampleRate = 4;
inline constexpr int windowMinMax = 5; ///< index: the size limits, value: the step
inline constexpr int setPreset = 9;
inline constexpr int setEnabled = 11;
inline constexpr int setPlaying = 12;
inline constexpr int songPositionChanged = 13;
inline constexpr int setSamplesPerTick = 20; ///< value: a float's bit pattern
inline constexpr int isDiscrete = 26;
inline constexpr int paramInfo = 49;
inline constexpr int providesParamInfo = 50;
} // namespace message

/// Dispatcher messages that the plug-in sends to the host.
namespace hostMessage {
inline constexpr int editorResized = 2;
inline constexpr int activateMIDIOut = 4;
inline constexpr int wantMIDIInput = 5;
inline constexpr int setNumPresets = 9;
inline constexpr int wantIdle = 13;
inline constexpr int setLatency = 30;
inline constexpr int getMixingTime = 36; ///< value: a pair of doubles to fill in
/// The index of `getMixingTime` that asks for the song position in ticks.
inline constexpr intptr songPositionInTicks = intptr(0x80000004);
} // namespace hostMessage

/// `GetName` sections.
namespace nameSection {
inline constexpr int paramName = 0;
inline constexpr int paramValue = 1;
inline constexpr int presetName = 6;
} // namespace nameSection

/// `ProcessParam` flags.
namespace paramFlag {
inline constexpr int update = 1;
inline constexpr int get = 2;
inline constexpr int fromMIDI = 0x20;
} // namespace paramFlag

/// `ProcessEvent` events.
namespace event {
inline constexpr int tempo = 0; ///< value: a float's bit pattern
} // namespace event

/// A voice's levels; pitch in cents, volume around 1.
struct TLevelParams {
    float pan, vol, pitch, fCut, fRes;
};

struct TVoiceParams {
    TLevelParams initLevels, finalLevels;
};

/// The host's stream for stored state. Each call answers 0 on success and the bytes it moved.
class IStream {
public:
    virtual int Read(void* bytes, std::uint32_t size, std::uint32_t* done) = 0;
    virtual int Write(const void* bytes, std::uint32_t size, std::uint32_t* done) = 0;

protected:
    ~IStream() = default;
};

/// What the host gives the plug-in when it creates it. Any thread may call it.
class TFruityPlugHost {
public:
    /// Hosts below this version give MIDI controller values in 16 bits, later ones in 30.
    static constexpr std::int32_t increasedMIDIResolutionVersion = 0x14000000;

    std::int32_t hostVersion = 0;

    virtual intptr dispatcher(intptr hostTag, int id, intptr index, intptr value) = 0;
    /// `value` is the new value, as an integer or as a float's bit pattern.
    virtual void onParamChanged(intptr hostTag, int index, intptr value) = 0;
    /// Status in bits 0 to 7, the two data bytes above it.
    virtual void midiOut(intptr hostTag, std::uint32_t message) = 0;

protected:
    ~TFruityPlugHost() = default;
};

/// The plug-in record that the host drives. Slots in this order; the host frees it through
/// `DestroyObject`, never through the destructor.
class TFruityPlug {
public:
    /// The host's name for this instance, given to every call back.
    intptr hostTag = 0;
    /// The editor's window, or null while it is closed.
    void* editorHandle = nullptr;

    virtual void DestroyObject() = 0;
    virtual intptr Dispatcher(int id, intptr index, intptr value) = 0;
    virtual void Idle_Public() = 0;
    virtual void SaveRestoreState(IStream* stream, bool save) = 0;
    /// `buffer` holds 256 characters.
    virtual void GetName(int section, int index, int value, char* buffer) = 0;
    virtual int ProcessEvent(int id, int value, int flags) = 0;
    virtual int ProcessParam(int index, int value, int flags) = 0;
    /// Interleaved stereo frames.
    virtual void Eff_Render(const float* source, float* destination, int length) = 0;
    virtual void Gen_Render(float* destination, int& length) = 0;
    virtual TVoiceHandle TriggerVoice(TVoiceParams* parameters, intptr tag) = 0;
    virtual void Voice_Release(TVoiceHandle handle) = 0;
    virtual void Voice_Kill(TVoiceHandle handle) = 0;
    virtual int Voice_ProcessEvent(TVoiceHandle handle, int event, int value, int flags) = 0;
    virtual int Voice_Render(TVoiceHandle handle, float* destination, int& length) = 0;
    virtual void NewTick() = 0;
    virtual void MIDITick() = 0;
    virtual void MIDIIn(int& message) = 0;
    virtual void MsgIn(intptr message) = 0;
    virtual int OutputVoice_ProcessEvent(TVoiceHandle handle, int event, int value, int flags) = 0;
    virtual void OutputVoice_Kill(TVoiceHandle handle) = 0;

protected:
    virtual ~TFruityPlug() = default;
};

} // namespace zarvo::flp
