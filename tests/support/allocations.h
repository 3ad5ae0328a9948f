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

/// Whether `refuseAllocation` works here: only where these tests replace the C library's allocator,
/// which a sanitizer does not allow.
bool canRefuseAllocations();

/// Makes the heap answer the `n`th allocation from now (0 being the next) with null, as an exhausted
/// one would, and every other allocation as usual.
void refuseAllocation(std::size_t n);

} // namespace support
