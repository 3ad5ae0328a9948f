/*
 * Implements a stream over memory in which one cursor serves both reads and writes. `bytes_` marks
 * the valid contents, either the caller's memory or the owned buffer. A write secures capacity,
 * copies, and then points `bytes_` at the buffer again, because growing moves it.
 */
#include "vexim/io.h"

#include <algorithm>
#include <limits>

namespace vexim {

std::size_t MemoryFile::read(void* destination, std::size_t elementSize, std::size_t count) {
    // With 10 bytes left, a request for 5 elements of 4 bytes becomes 2, and the last 2 bytes stay
    // unread. The test avoids a division by zero.
    if (elementSize > 0)
        count = std::min(count, (bytes_.size() - cursor_) / elementSize);
    std::copy_n(bytes_.data() + cursor_, count * elementSize, static_cast<std::uint8_t*>(destination));
    cursor_ += count * elementSize;
    return count;
}

std::size_t MemoryFile::write(const void* source, std::size_t elementSize, std::size_t count) {
    const std::size_t size = elementSize * count;
    if (readOnly_ || !reserve(cursor_ + size))
        return 0;
    std::copy_n(static_cast<const std::uint8_t*>(source), size, buffer_.get() + cursor_);
    cursor_ += size;
    bytes_ = {buffer_.get(), std::max(bytes_.size(), cursor_)};
    return count;
}

bool MemoryFile::seek(std::int64_t offset, SeekOrigin origin) {
    const auto size = std::int64_t(bytes_.size());
    const std::int64_t base = origin == SeekOrigin::start ? 0 : origin == SeekOrigin::end ? size : cursor_;
    // Comparing before adding keeps the sum from overflowing. A position equal to the size is
    // allowed.
    if (offset < -base || offset > size - base)
        return false;
    cursor_ = std::size_t(base + offset);
    return true;
}

std::int64_t MemoryFile::tell() const {
    return cursor_ < std::size_t(std::numeric_limits<std::int32_t>::max()) ? std::int64_t(cursor_) : -1;
}

bool MemoryFile::reserve(std::size_t size) {
    if (size <= capacity_)
        return true;
    const std::size_t capacity = std::max(size, 2 * capacity_ + 1);
    HeapBlock grown = allocateArray(capacity);
    if (!grown)
        return false;
    // Must precede the move, which frees the old buffer that `bytes_` still views.
    std::ranges::copy(bytes_, grown.get());
    buffer_ = std::move(grown);
    capacity_ = capacity;
    return true;
}

} // namespace vexim
