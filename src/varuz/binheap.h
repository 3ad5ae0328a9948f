#pragma once

#include "varuz/bins.h"

namespace varuz {

/// Hands out bins by falling key. Eight children to a node keep it shallow; of equal keys, the entry
/// that stands earlier wins. Fill it with `append` and call `heapifywholeHeapRaw` before anything else.
class BinMaxHeap {
public:
    struct Entry {
        int bin;
        float key; ///< Not negative.
    };

    void layOut(zarvo::MergedAllocation& memory, int numBins);

    void append(Entry entry) { place(count_++, entry); }
    void heapifywholeHeapRaw();

    bool empty() const { return count_ == 0; }
    bool contains(int bin) const { return position_[bin] < count_ && bins_[position_[bin]] == bin; }

    Entry pop();

    /// Gives a bin that the heap contains a key no lower than it had.
    void raise(Entry entry);

private:
    static constexpr int arity = 8;

    Entry at(int node) const { return {bins_[node], keys_[node]}; }
    void place(int node, Entry entry) {
        bins_[node] = entry.bin;
        keys_[node] = entry.key;
        position_[entry.bin] = node;
    }
    void siftDown(int node, Entry entry);

    std::span<int> bins_;
    std::span<float> keys_; ///< Zero from `count_` on, so every node can compare eight children.
    std::span<int> position_;
    int count_ = 0;
};

} // namespace varuz
