/*
 * Lays out the notes of a block and the interfaces that list them and the parameter changes.
 * Changes come grouped by parameter: each `IParamValueQueue` in an `IParameterChanges` holds the
 * points of one id. Both kinds place themselves in the block by a sample offset.
 */
#pragma once

// What arrives with a block besides its audio: notes and parameter changes. Audio thread.

#include "zarvo/vst3/abi/base.h"

namespace zarvo::vst3 {

using ParamID = uint32;

/// Controller numbers beyond MIDI's own 128.
enum : int { kAfterTouch = 128, kPitchBend, kCountCtrlNumber };

struct NoteOnEvent {
    int16 channel, pitch;
    float tuning, velocity;
    int32 length, noteId;
};

// Velocity comes before tuning here, the other way round than in `NoteOnEvent`.
struct NoteOffEvent {
    int16 channel, pitch;
    float velocity;
    int32 noteId;
    float tuning;
};

struct LegacyMIDICCOutEvent {
    std::uint8_t controlNumber;
    std::int8_t channel, value, value2;
};

struct Event {
    enum Type : std::uint16_t { kNoteOnEvent = 0, kNoteOffEvent = 1, kLegacyMIDICCOutEvent = 65535 };

    int32 busIndex;
    int32 sampleOffset;
    double ppqPosition;
    std::uint16_t flags;
    Type type;
    // `type` tells which member is filled, and only that one may be read.
    union {
        // Keeps the union at its published size. `NoteOnEvent` alone would make it 20 bytes,
        // aligned to 4; with this it is 24, aligned to 8, and starts at offset 24, which makes 48.
        std::uint64_t largestOtherEvent[3];
        NoteOnEvent noteOn;
        NoteOffEvent noteOff;
        LegacyMIDICCOutEvent midiCCOut;
    };
};
static_assert(sizeof(Event) == 48);

struct IEventList : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);

    virtual int32 getEventCount() = 0;
    virtual tresult getEvent(int32 index, Event& event) = 0;
    virtual tresult addEvent(Event& event) = 0;
};

/// One parameter's automation curve within a block.
struct IParamValueQueue : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

    virtual ParamID getParameterId() = 0;
    virtual int32 getPointCount() = 0;
    virtual tresult getPoint(int32 index, int32& sampleOffset, double& value) = 0;
    virtual tresult addPoint(int32 sampleOffset, double value, int32& index) = 0;
};

struct IParameterChanges : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

    virtual int32 getParameterCount() = 0;
    virtual IParamValueQueue* getParameterData(int32 index) = 0;
    // `index` receives the place of the queue in the list.
    virtual IParamValueQueue* addParameterData(const ParamID& id, int32& index) = 0;
};

} // namespace zarvo::vst3
