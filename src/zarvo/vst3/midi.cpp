/*
 * Translates in both directions between MIDI messages and the host's events, and from controller
 * values to messages. Messages are put together in `compose`, whichever way they arrive: as note
 * events, as legacy controller events or as a `MidiController` with a normalised value. The
 * functions keep no state, and what they cannot translate comes back empty.
 */
#include "zarvo/vst3/midi.h"

#include "zarvo/vst3/steps.h"

namespace zarvo::vst3 {
namespace {

enum Status { noteOff = 0x80, noteOn = 0x90, controlChange = 0xB0, channelPressure = 0xD0, pitchBend = 0xE0 };

constexpr int maxData = 127;
constexpr int maxBend = 16383;
constexpr int32 noNoteID = -1;

// The channel fills the low four bits of the status byte, so it must be 0 to 15: a note-on for
// channel 2 gives 0x92.
MidiMessage compose(int offset, Status status, int channel, int data1, int data2 = 0) {
    return {offset, std::uint8_t(status | channel), std::uint8_t(data1), std::uint8_t(data2)};
}

std::optional<MidiMessage> fromLegacyController(int offset, const LegacyMIDICCOutEvent& event) {
    if (event.controlNumber <= maxData)
        return compose(offset, controlChange, event.channel, event.controlNumber, event.value);
    if (event.controlNumber == kPitchBend)
        return compose(offset, pitchBend, event.channel, event.value, event.value2);
    return std::nullopt;
}

} // namespace

MidiMessage MidiController::message(int offset, double value) const {
    if (number == kPitchBend) {
        // Pitch bend has 14 bits, sent with the low seven first: step 8192, the centre, becomes
        // the data bytes 0 and 64.
        const int bend = stepAt(value, maxBend);
        return compose(offset, pitchBend, channel, bend & maxData, bend >> 7);
    }
    const int data = stepAt(float(value), maxData);
    return number == kAfterTouch ? compose(offset, channelPressure, channel, data)
                                 : compose(offset, controlChange, channel, number, data);
}

std::optional<MidiMessage> toMidiMessage(const Event& event) {
    const int offset = event.sampleOffset;
    switch (event.type) {
    case Event::kNoteOnEvent:
        // Adding a half before the cut rounds to the nearest step: velocity 0.5 gives 63.5, then
        // 64.
        return compose(offset, noteOn, event.noteOn.channel, event.noteOn.pitch,
                       int(event.noteOn.velocity * maxData + 0.5f));
    case Event::kNoteOffEvent: return compose(offset, noteOff, event.noteOff.channel, event.noteOff.pitch);
    case Event::kLegacyMIDICCOutEvent: return fromLegacyController(offset, event.midiCCOut);
    default: return std::nullopt;
    }
}

std::optional<Event> toEvent(MidiMessage message) {
    const int status = message.status & 0xF0;
    const auto channel = std::int8_t(message.status & 0x0F);
    const auto data1 = std::int8_t(message.data1), data2 = std::int8_t(message.data2);
    const float velocity = float(message.data2) / maxData;

    Event event{};
    event.sampleOffset = message.offset;
    // By MIDI convention a note-on with velocity 0 ends the note, so it must fall through to the
    // note-off branch.
    if (status == noteOn && data2 != 0) {
        event.type = Event::kNoteOnEvent;
        event.noteOn = {channel, message.data1, 0, velocity, 0, noNoteID};
    } else if (status == noteOn || status == noteOff) {
        event.type = Event::kNoteOffEvent;
        // The note-off event orders its fields differently from the note-on event: here velocity
        // and note identifier come before the tuning.
        event.noteOff = {channel, message.data1, velocity, noNoteID, 0};
    } else if (status == controlChange) {
        event.type = Event::kLegacyMIDICCOutEvent;
        event.midiCCOut = {message.data1, channel, data2, 0};
    } else if (status == pitchBend) {
        event.type = Event::kLegacyMIDICCOutEvent;
        event.midiCCOut = {kPitchBend, channel, data1, data2};
    } else {
        return std::nullopt;
    }
    return event;
}

} // namespace zarvo::vst3
