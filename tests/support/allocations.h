#pragma once

#include <cstddef>

namespace support {

/// Counts the heap allocations that any thread of the program makes while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    std::size_t count() const;

private:
    std::size_t atStart_;
};

} // namespace support
