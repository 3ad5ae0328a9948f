#pragma once

#include "zarvo/core/vec.h"

#include <span>

namespace zarvo {

/// Cuts a stream into segments of `size` samples, each `advance` later than the one before.
/// Only `initialize` allocates.
class Segmenter {
public:
    /// Starts empty. `advance` is limited to 1 .. size.
    void initialize(int size, int advance);

    /// Takes samples from the front of `input` until a segment is complete or none are left,
    /// and returns how many it took.
    int feed(std::span<const float> input);

    /// Whether the last `feed` completed a segment, which then lasts until the next `feed`.
    bool isComplete() const { return filled_ == size(); }
    std::span<const float> segment() const { return buffer_; }

    int size() const { return static_cast<int>(buffer_.size()); }
    int advance() const { return advance_; }

private:
    Vec<float> buffer_;
    int advance_ = 0;
    int filled_ = 0;
};

} // namespace zarvo
