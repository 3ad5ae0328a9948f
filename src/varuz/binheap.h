#pragma once

#include "varuz/bins.h"

namespace varuz {

/// Hands out bins by falling key. Eight children to a node keep it shallow; of equal keys, the entry
/// that stands earlier wins. Fill it with `append`, call `heapifywholeHeapRaw`, then `pop`.
class BinMaxHeap {
public:
    struct Entry {
        int bin;
        float key;
    };

    void layOut(zarvo::MergedAllocation& memory, int capacity);

    void append(Entry entry) { entries_[count_++] = entry; }
    void heapifywholeHeapRaw();

    bool empty() const { return count_ == 0; }
    Entry pop();

private:
    static constexpr int arity = 8;

    void siftDown(int node, Entry entry);

    std::span<Entry> entries_;
    int count_ = 0;
};

} // namespace varuz
