/*
 * Checks the core memory helpers and containers. Allocation tests look at addresses, alignment and
 * capacities, while the tree and the sort are run beside their standard counterparts on random
 * data with fixed seeds, so a failure repeats.
 */
#include "zarvo/core/btree.h"
#include "zarvo/core/timsort.h"
#include "zarvo/core/vec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <string>

using namespace zarvo;

namespace {

bool isAligned(const void* address, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(address) % alignment == 0;
}

TEST(AlignedBlock, KeepsItsDataAndMovesOnlyToGrowOrToShrinkToAQuarter) {
    const auto reallocate = [](void* block, std::size_t size) {
        return static_cast<char*>(alignedReallocImpl(block, size, 16));
    };
    char* block = reallocate(nullptr, 100);
    std::iota(block, block + 100, 0);

    // After 1000 bytes, 300 is still above a quarter and stays in place, and growing back to 1000
    // fits the old block. 200 is below 250 and moves.
    for (const auto& [size, moves] : {std::pair{1000, true}, {300, false}, {1000, false}, {200, true}}) {
        char* before = std::exchange(block, reallocate(block, size));
        EXPECT_EQ(block != before, moves) << size;
        EXPECT_TRUE(isAligned(block, 16));
        EXPECT_EQ(block[99], 99);
    }
    alignedFree(block, 16);
}

TEST(MallocNew, AlignsAndDestroysThroughAnyBase) {
    struct First {
        virtual ~First() = default;
    };
    struct Second {
        virtual ~Second() = default;
    };
    struct alignas(128) Both : First, Second {
        explicit Both(bool& flag) : destroyed(flag) {}
        ~Both() override { destroyed = true; }
        bool& destroyed;
    };
    bool destroyed = false;
    auto both = mallocNew<Both>(destroyed);
    EXPECT_TRUE(isAligned(both.get(), 128));
    // Second is not the first base, so its pointer differs from the start of the block. Releasing
    // through it must still run the full destructor and free the right address.
    Owned<Second>(std::move(both)).reset();
    EXPECT_TRUE(destroyed);
}

TEST(Vec, TriplesWhileSmallAndKeepsItsBlockWhenEmptied) {
    Vec<double> values(0, 64);
    values.pushBack(1);
    EXPECT_EQ(values.capacity(), 3u);
    values.resize(512);
    values.pushBack(2);
    // A larger vector grows from 512 by about 1.6 times rather than to 1536.
    EXPECT_EQ(values.capacity(), 833u);
    EXPECT_TRUE(isAligned(values.data(), 64));
    EXPECT_EQ(values[0], 1);
    values.clear();
    EXPECT_EQ(values.capacity(), 833u);
}

TEST(MergedAllocation, HandsOutAlignedZeroedArraysThatDoNotOverlap) {
    MergedAllocation memory;
    // The sizes grow and then shrink, so later rounds can meet memory that was used before.
    for (const std::size_t count : {3u, 1000u, 900u, 5u}) {
        std::span<char> text;
        std::span<double> samples;
        memory.layOut([&] {
            text = memory.array<char>(count);
            samples = memory.array<double>(count, 32);
        });
        ASSERT_EQ(samples.size(), count);
        EXPECT_TRUE(isAligned(samples.data(), 32));
        std::ranges::fill(text, 'x');
        // Text written over the samples would show up here as values other than zero.
        EXPECT_EQ(std::size_t(std::ranges::count(samples, 0.0)), count);
        // Dirties the memory, so the next round's check for zeros proves that it was cleared.
        std::ranges::fill(samples, 1.0);
    }
}

TEST(BTree, AgreesWithTheStandardMap) {
    BTree<int, Owned<int>> tree;
    std::map<int, int> expected;
    std::mt19937 random(1);
    for (int i = 0; i < 20000; ++i) {
        const int key = int(random() % 15000);
        // 20000 draws from 15000 keys must repeat at least 5000 times. A repeated key has to be
        // rejected and keep its first value.
        ASSERT_EQ(tree.insert(key, mallocNew<int>(i)), expected.emplace(key, i).second);
    }
    EXPECT_EQ(tree.size(), expected.size());
    // Covers one key beyond each end. Stored values start at 0, so -1 can stand for a missing key.
    for (int key = -1; key <= 15000; ++key)
        ASSERT_EQ(tree.find(key) ? **tree.find(key) : -1, expected.contains(key) ? expected[key] : -1);

    std::vector<std::pair<const int, int>> walked;
    tree.forEach([&](int key, Owned<int>& value) { walked.emplace_back(key, *value); });
    EXPECT_TRUE(std::ranges::equal(walked, expected));
}

TEST(TimSort, AgreesWithTheStandardStableSort) {
    struct Item {
        // The position is part of the comparison, so equal keys that change places fail the test.
        int key, position;
        bool operator==(const Item&) const = default;
    };
    std::mt19937 random(2);
    // Shared by all rounds, so leftovers from an earlier sort must not matter.
    Vec<Item> scratch;
    for (const int size : {0, 1, 2, 63, 64, 65, 1000, 30000}) {
        for (const int typicalRun : {1, 40, 700}) {
            std::vector<Item> items;
            for (int key = 0, slope = 0; int(items.size()) < size; key += slope) {
                // A new key and slope start on average every typicalRun items, giving falling,
                // flat or rising runs; with 1, each key is random.
                if (random() % typicalRun == 0) {
                    key = int(random() % 50);
                    slope = int(random() % 3) - 1;
                }
                items.push_back({key, int(items.size())});
            }
            auto expected = items;
            std::ranges::stable_sort(expected, {}, &Item::key);
            timSort(items, scratch, [](Item a, Item b) { return a.key - b.key; });
            EXPECT_TRUE(items == expected) << size << " items in runs of " << typicalRun;
        }
    }
}

} // namespace
