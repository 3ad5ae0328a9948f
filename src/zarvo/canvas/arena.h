#pragma once

#include <array>
#include <vector>

#include "zarvo/core/memory.h"

namespace zarvo {

/// Hands out objects that never move, and takes them all back at once. The memory is kept for reuse.
template <class T, std::size_t blockLength>
class ArenaAllocator {
public:
    T* allocate(const T& value) {
        if (used_ == blocks_.size() * blockLength)
            blocks_.push_back(mallocNew<Block>());
        T& slot = (*blocks_[used_ / blockLength])[used_ % blockLength];
        ++used_;
        return &(slot = value);
    }

    void rewind() { used_ = 0; }

private:
    using Block = std::array<T, blockLength>;

    std::vector<Owned<Block>> blocks_;
    std::size_t used_ = 0;
};

} // namespace zarvo
