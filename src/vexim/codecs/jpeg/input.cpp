/*
 * Serves the stream's bytes from a fixed buffer, refills it when too few lie ahead, and keeps the
 * first error.
 */
#include "vexim/codecs/jpeg/input.h"

#include <algorithm>
#include <cstring>

namespace vexim::jpeg {

std::uint8_t Input::next() {
    if (lookAhead(1).empty()) {
        // Flips on each call past the end, so the reads alternate 0xFF and 0xD9.
        withinEndMarker_ = !withinEndMarker_;
        return withinEndMarker_ ? marker::prefix : marker::EOI;
    }
    const std::uint8_t byte = ahead_.front();
    skip(1);
    return byte;
}

bool Input::read(std::span<std::uint8_t> destination) {
    while (!destination.empty() && !lookAhead(1).empty()) {
        const std::size_t count = std::min(destination.size(), ahead_.size());
        std::copy_n(ahead_.begin(), count, destination.begin());
        destination = destination.subspan(count);
        skip(count);
    }
    return destination.empty();
}

bool Input::fail(Error reason) {
    if (!failed())
        error_ = reason;
    return false;
}

void Input::prep_in_buffer() {
    if (exhausted_)
        return;
    std::size_t held = ahead_.size();
    // What is left moves to the front, which may overlap its old place.
    if (held > 0)
        std::memmove(buffer_.data(), ahead_.data(), held);
    while (held < buffer_.size() && !exhausted_) {
        const std::size_t count = stream_.read(&buffer_[held], 1, buffer_.size() - held);
        held += count;
        // A read of nothing also ends the loop, which would otherwise spin.
        exhausted_ = count == 0 || stream_.eof();
    }
    ahead_ = Bytes(buffer_).first(held);
}

} // namespace vexim::jpeg
