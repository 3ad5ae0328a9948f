/*
 * Orders MIDI messages on a running frame clock, in a binary heap whose front is the earliest.
 * Inserting turns an offset into an absolute time; advancing turns it back.
 */
#include "zarvo/client/midi.h"

#include <algorithm>

namespace zarvo {

void MidiQueue::reset() {
    heap_.clear();
    framesElapsed_ = insertions_ = 0;
}

void MidiQueue::insertElement(MidiMessage message) {
    heap_.pushBack({framesElapsed_ + message.offset, insertions_++, message});
    std::push_heap(heap_.begin(), heap_.end(), isLater);
}

void MidiQueue::advance(int frames, std::int64_t origin, Vec<MidiMessage>& due) {
    while (!heap_.empty() && heap_[0].time < framesElapsed_ + frames) {
        Entry entry = popMinElement();
        // With the clock at 512 and `origin` 480, a message for 520 gets offset 40, and an overdue
        // one for 500 gets 32.
        entry.message.offset = std::int32_t(std::max(entry.time, framesElapsed_) - origin);
        due.pushBack(entry.message);
    }
    framesElapsed_ += frames;
}

bool MidiQueue::isLater(const Entry& a, const Entry& b) {
    return a.time != b.time ? a.time > b.time : a.order > b.order;
}

MidiQueue::Entry MidiQueue::popMinElement() {
    std::pop_heap(heap_.begin(), heap_.end(), isLater);
    return heap_.popBack();
}

} // namespace zarvo
