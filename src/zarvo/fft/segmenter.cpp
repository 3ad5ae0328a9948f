/*
 * Fills one buffer across calls; once it is full, the next feed, even an empty one, slides the
 * overlap to the front before taking more.
 */
#include "zarvo/fft/segmenter.h"

#include <algorithm>

namespace zarvo {

void Segmenter::initialize(int size, int advance) {
    buffer_.assign(size, 0);
    advance_ = std::clamp(advance, 1, size);
    filled_ = 0;
}

int Segmenter::feed(std::span<const float> input) {
    if (isComplete()) {
        // With size 8 and advance 2, samples 2 to 7 become 0 to 5, and two new ones complete the
        // segment.
        std::copy(buffer_.begin() + advance_, buffer_.end(), buffer_.begin());
        filled_ -= advance_;
    }
    const int count = std::min(static_cast<int>(input.size()), size() - filled_);
    std::copy_n(input.begin(), count, buffer_.begin() + filled_);
    filled_ += count;
    return count;
}

} // namespace zarvo
