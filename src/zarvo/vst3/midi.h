#pragma once

// VST3 has no MIDI: notes travel as events and controllers as parameters. These translate.

#include "zarvo/client/midi.h"
#include "zarvo/vst3/abi/events.h"

#include <optional>

namespace zarvo::vst3 {

/// A control change, aftertouch or pitch bend on one channel, and the parameter that stands for it.
struct MidiController {
    static constexpr ParamID firstID = 0x6D636D00;
    static constexpr int channels = 16;
    static constexpr int count = channels * kCountCtrlNumber;

    int channel, number;

    static constexpr MidiController of(ParamID id) {
        return {int(id - firstID) / kCountCtrlNumber, int(id - firstID) % kCountCtrlNumber};
    }
    constexpr ParamID id() const { return firstID + kCountCtrlNumber * channel + number; }
    constexpr bool exists() const {
        return channel >= 0 && channel < channels && number >= 0 && number < kCountCtrlNumber;
    }

    /// The message that moves this controller to a normalised value.
    MidiMessage message(int offset, double value) const;
};

/// Nothing for what has no counterpart on the other side.
std::optional<MidiMessage> toMidiMessage(const Event& event);
std::optional<Event> toEvent(MidiMessage message);

} // namespace zarvo::vst3
