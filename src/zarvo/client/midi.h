#pragma once

#include "zarvo/core/vec.h"

#include <cstdint>

namespace zarvo {

struct MidiMessage {
    std::int32_t offset = 0; ///< frames from the start of the block or slice
    std::uint8_t status = 0, data1 = 0, data2 = 0;

    constexpr bool operator==(const MidiMessage&) const = default;

    /// How many bytes the message takes on a wire, or 0 for one that hosts take no channel message of:
    /// system messages, and statuses without their high bit.
    constexpr int length() const {
        switch (status >> 4) {
        case 0x8:
        case 0x9:
        case 0xA:
        case 0xB:
        case 0xE: return 3;
        case 0xC:
        case 0xD: return 2;
        default: return 0;
        }
    }
};

/// Holds messages until their time comes; those of equal time keep their order. Audio thread only.
class MidiQueue {
public:
    /// Empties the queue and sets its clock to 0.
    void reset();

    /// The message falls due `message.offset` frames from now.
    void insertElement(MidiMessage message);

    /// Advances the clock, and appends to `due` what falls due meanwhile, with offsets that count from
    /// the time `origin`. A message that is overdue comes first, as if due now.
    void advance(int frames, std::int64_t origin, Vec<MidiMessage>& due);

    std::int64_t framesElapsed() const { return framesElapsed_; }

private:
    struct Entry {
        std::int64_t time, order;
        MidiMessage message;
    };

    static bool isLater(const Entry& a, const Entry& b);
    Entry popMinElement();

    Vec<Entry> heap_;
    std::int64_t framesElapsed_ = 0, insertions_ = 0;
};

} // namespace zarvo
