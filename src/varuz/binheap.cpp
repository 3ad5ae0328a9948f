/*
 * Keeps the heap in parallel arrays of bins and keys, with a map from bin to node that is updated
 * on every move. Sifting either way holds the moving entry aside and writes it once its node is
 * found.
 */
#include "varuz/binheap.h"

#include <bit>

namespace varuz {

void BinMaxHeap::layOut(zarvo::MergedAllocation& memory, int numBins) {
    bins_ = memory.array<int>(numBins);
    keys_ = memory.array<float>(numBins + arity);
    position_ = memory.array<int>(numBins);
    count_ = 0;
}

void BinMaxHeap::heapifywholeHeapRaw() {
    // Counts the nodes with at least one child: 10 entries give (10 + 6) / 8 = 2, nodes 0 and 1.
    const int parents = (count_ + arity - 2) / arity;
    for (int node = parents - 1; node >= 0; --node)
        siftDown(node, at(node));
}

BinMaxHeap::Entry BinMaxHeap::pop() {
    const Entry top = at(0);
    const Entry last = at(--count_);
    // Cleared before siftDown, which could otherwise take the stale key for a child's.
    keys_[count_] = 0;
    if (!empty())
        siftDown(0, last);
    return top;
}

void BinMaxHeap::raise(Entry entry) {
    int node = position_[entry.bin];
    for (int parent; node > 0 && entry.key > keys_[parent = (node - 1) / arity]; node = parent)
        place(node, at(parent));
    place(node, entry);
}

void BinMaxHeap::siftDown(int node, Entry entry) {
    using namespace zarvo;
    for (int first = arity * node + 1; first < count_; first = arity * node + 1) {
        const f32x4 low = load(keys_, first), high = load(keys_, first + arity / 2);
        const f32x4 largest = largestLane(maxLanes(low, high));
        if (!(largest[0] > entry.key))
            break;
        const int child = first + std::countr_zero(laneBits(low == largest) | laneBits(high == largest) << 4);
        place(node, at(child));
        node = child;
    }
    place(node, entry);
}

} // namespace varuz
