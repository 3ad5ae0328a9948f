#pragma once

#include "vexim/heap.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vexim {

enum class SeekOrigin { start, current, end };

/// What every loader reads from and every writer writes to.
class IOStream {
public:
    /// Both return how many whole elements were transferred.
    virtual std::size_t read(void* destination, std::size_t elementSize, std::size_t count) = 0;
    virtual std::size_t write(const void* source, std::size_t elementSize, std::size_t count) = 0;

    /// False, with the position unchanged, when the target lies outside the stream.
    virtual bool seek(std::int64_t offset, SeekOrigin origin) = 0;

    /// The position, or -1 when it cannot be told.
    virtual std::int64_t tell() const = 0;

    virtual bool eof() const = 0;

protected:
    ~IOStream() = default;
};

/// A stream over memory. Positions of 2^31 - 1 and more cannot be told.
class MemoryFile final : public IOStream {
public:
    /// An empty, writable file that owns its bytes and grows as it is written.
    MemoryFile() = default;

    /// A read-only view of `bytes`, which must outlive it.
    explicit MemoryFile(std::span<const std::uint8_t> bytes) : bytes_(bytes), readOnly_(true) {}

    std::span<const std::uint8_t> bytes() const { return bytes_; }

    std::size_t read(void* destination, std::size_t elementSize, std::size_t count) override;
    std::size_t write(const void* source, std::size_t elementSize, std::size_t count) override;
    bool seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t tell() const override;
    bool eof() const override { return cursor_ >= bytes_.size(); }

private:
    bool reserve(std::size_t size);

    std::span<const std::uint8_t> bytes_;
    bool readOnly_ = false;
    HeapBlock buffer_;
    std::size_t capacity_ = 0;
    std::size_t cursor_ = 0;
};

} // namespace vexim
