#pragma once

#include "zarvo/core/log.h"
#include "zarvo/core/vec.h"

#include <bit>

namespace zarvo {

/// Remembers the latest samples. Each is stored twice, a ring apart, so that no read has to wrap.
/// Allocates in `resize` and nowhere else.
template <class T>
class Delayline {
public:
    /// Makes room for delays up to `numSamples`, and clears the line.
    void resize(int numSamples) {
        if (numSamples < 0)
            fatalError("a delay line cannot have a negative length");
        numSamples_ = numSamples;
        size_ = int(std::bit_ceil(unsigned(numSamples) + 1));
        index_ = size_ - 1;
        storage_.assign(2 * std::size_t(size_), T{});
    }

    void feedSample(T x) {
        index_ = (index_ + 1) & (size_ - 1);
        storage_[index_] = storage_[index_ + size_] = x;
    }

    /// Of a block longer than the line only the end is fed.
    void feedBuffer(std::span<const T> block) {
        for (const T x : block.last(std::min(block.size(), std::size_t(numSamples_))))
            feedSample(x);
    }

    /// A delay of 0 is the newest sample.
    T sample(int delay) const { return storage_[index_ + size_ - delay]; }

private:
    Vec<T> storage_;
    int index_ = 0, size_ = 0, numSamples_ = 0;
};

} // namespace zarvo
