#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/core/vec.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <span>

namespace zarvo {

/// Carries items from the audio thread to the editor, which consumes them at the pace they were made
/// however the host bunches its blocks. Neither side ever waits: a busy lock skips a push or a read.
template <class T>
class TimedFIFO {
public:
    /// Before either thread uses the queue. Only every `divider`-th push is kept. Both are powers of two.
    void initialize(int size, int divider = 1) {
        assert(std::has_single_bit(unsigned(size)) && std::has_single_bit(unsigned(divider)));
        items_.resize(size);
        divider_ = divider;
        count_ = 0;
        readIndex_ = pushCount_ = 0;
        elapsedSeconds_ = carry_ = 0;
    }

    /// Producer only. A full queue loses its oldest item.
    void push(const T& item, float itemsPerSecond) {
        itemsPerSecond_.store(itemsPerSecond);
        ScopedTryLock lock(mutex_);
        if (!lock || ++pushCount_ % divider_ != 0)
            return;
        slot(count_) = item;
        if (count_ < int(items_.size()))
            ++count_;
        else
            ++readIndex_;
    }

    /// Consumer only. Copies the oldest items and returns their number, then drops as many as have
    /// fallen due in `dt` seconds, but leaves `keepAtLeast` of those copied.
    int readOldestDataAndDropSome(std::span<T> output, double dt, int keepAtLeast = 0) {
        elapsedSeconds_ = float(elapsedSeconds_ + dt * readerSpeed);
        ScopedTryLock lock(mutex_);
        const int copied = lock ? std::min(count_, int(output.size())) : 0;
        if (copied == 0)
            return 0;
        for (int i = 0; i < copied; ++i)
            output[i] = slot(i);
        dropDueItems(count_ - std::min(keepAtLeast, copied - 1));
        return copied;
    }

private:
    // A reader that is slightly fast cannot fall behind for good.
    static constexpr double readerSpeed = 1.01;

    T& slot(int age) { return items_[(readIndex_ + age) & (items_.size() - 1)]; }

    void dropDueItems(int atMost) {
        const float due = itemsPerSecond_.load() * elapsedSeconds_ / float(divider_) + carry_;
        const float drop = std::max(0.0f, std::min(due, float(atMost)));
        const int whole = int(drop);
        carry_ = drop - float(whole);
        elapsedSeconds_ = 0;
        count_ -= whole;
        readIndex_ += whole;
    }

    UncheckedMutex mutex_;
    Vec<T> items_;
    int count_ = 0;
    unsigned readIndex_ = 0, pushCount_ = 0, divider_ = 1;
    std::atomic<float> itemsPerSecond_{0};
    float elapsedSeconds_ = 0, carry_ = 0;
};

} // namespace zarvo
