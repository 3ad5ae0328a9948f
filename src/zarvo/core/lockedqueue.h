#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/core/vec.h"

#include <cassert>

namespace zarvo {

/// A bounded FIFO of plain items between any number of producers and one consumer. Nobody ever waits
/// for room or for an item: a full queue either refuses the newcomer or gives up its oldest item, as the
/// producer chooses, and the consumer stops at a busy lock and comes back later.
template <class T>
class LockedQueue {
public:
    /// Allocates all that the queue will ever hold.
    explicit LockedQueue(int capacity) : ring_(std::size_t(capacity)) { assert(capacity > 0); }

    /// False, and nothing stored, when the queue is full.
    bool tryPushBack(const T& item) {
        ScopedLock lock(mutex_);
        if (count_ == capacity())
            return false;
        store(item);
        return true;
    }

    /// Makes room, when there is none, by dropping the oldest item.
    void pushBackDroppingOldest(const T& item) {
        ScopedLock lock(mutex_);
        if (count_ == capacity())
            dropFront();
        store(item);
    }

    /// Consumer only. False when the queue is empty, or busy for the moment.
    bool tryPopFront(T& item) {
        ScopedTryLock lock(mutex_);
        if (!lock || count_ == 0)
            return false;
        item = ring_[readIndex_];
        dropFront();
        return true;
    }

    int capacity() const { return int(ring_.size()); }

private:
    void store(const T& item) {
        ring_[(readIndex_ + count_) % capacity()] = item;
        ++count_;
    }
    void dropFront() {
        readIndex_ = (readIndex_ + 1) % capacity();
        --count_;
    }

    Vec<T> ring_;
    int readIndex_ = 0, count_ = 0;
    UncheckedMutex mutex_;
};

} // namespace zarvo
