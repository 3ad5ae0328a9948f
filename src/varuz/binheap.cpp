#include "varuz/binheap.h"

namespace varuz {

void BinMaxHeap::layOut(zarvo::MergedAllocation& memory, int capacity) {
    entries_ = memory.array<Entry>(capacity);
    count_ = 0;
}

void BinMaxHeap::heapifywholeHeapRaw() {
    const int parents = (count_ + arity - 2) / arity;
    for (int node = parents - 1; node >= 0; --node)
        siftDown(node, entries_[node]);
}

BinMaxHeap::Entry BinMaxHeap::pop() {
    const Entry top = entries_[0];
    --count_;
    siftDown(0, entries_[count_]);
    return top;
}

void BinMaxHeap::siftDown(int node, Entry entry) {
    for (;;) {
        int largest = node;
        float key = entry.key;
        const int end = std::min(arity * node + 1 + arity, count_);
        for (int child = arity * node + 1; child < end; ++child) {
            largest = entries_[child].key > key ? child : largest;
            key = std::max(key, entries_[child].key);
        }
        if (largest == node)
            break;
        entries_[node] = entries_[largest];
        node = largest;
    }
    entries_[node] = entry;
}

} // namespace varuz
