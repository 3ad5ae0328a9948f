#include "zarvo/core/vec.h"

namespace zarvo {

void MergedAllocation::startMeasuring() {
    base_ = nullptr;
    cursor_ = 0;
}

void MergedAllocation::startAssigning(SourceLocation where) {
    const bool worthShrinking = cursor_ <= block_.capacity() / 4;
    if (worthShrinking)
        block_ = Vec<std::byte>(0, blockAlignment, where);
    block_.assign(cursor_, std::byte{0}, where);
    base_ = block_.data();
    cursor_ = 0;
}

std::byte* MergedAllocation::take(std::size_t bytes, std::size_t alignment) {
    assert(alignment <= blockAlignment);
    const std::size_t start = (cursor_ + alignment - 1) / alignment * alignment;
    cursor_ = start + bytes;
    return base_ ? base_ + start : nullptr;
}

} // namespace zarvo
