/*
 * Frees unreachable objects by mark and sweep. The caller marks its roots, which puts them on a
 * work list; collect adds the pinned objects, follows the list until it is empty and deletes
 * whatever stayed unmarked. Sweeping also clears the marks, without which the next collection
 * would not trace the survivors.
 */
#include "wrenvm/runtime/heap.h"

#include <algorithm>
#include <utility>

namespace wrenvm {

void Heap::pin(Object& object) {
    if (std::find(pinned_.begin(), pinned_.end(), &object) == pinned_.end())
        pinned_.push_back(&object);
}

void Heap::mark(Value value) {
    Object* object = value.object();
    // Setting the flag before queuing lets cycles end.
    if (object && !std::exchange(object->isMarked, true))
        untraced_.push_back(object);
}

void Heap::mark(std::span<const Value> values) {
    for (const Value value : values)
        mark(value);
}

void Heap::collect() {
    for (Object* object : pinned_)
        mark(object);
    traceMarked();
    sweep();
    hasAllocated_ = false;
    // With 100 percent growth, 3 MB alive puts the next collection at 6 MB, unless the minimum is
    // higher.
    threshold_ =
        std::max(bytes_ + bytes_ * configuration_.heapGrowthPercent / 100, configuration_.minHeapSize);
}

void Heap::traceMarked() {
    bytes_ = 0;
    while (!untraced_.empty()) {
        const Object* object = untraced_.back();
        untraced_.pop_back();
        bytes_ += object->byteSize();
        object->trace(*this);
    }
}

void Heap::sweep() {
    std::erase_if(objects_, [](const auto& object) { return !object->isMarked; });
    for (const auto& object : objects_)
        object->isMarked = false;
}

} // namespace wrenvm
