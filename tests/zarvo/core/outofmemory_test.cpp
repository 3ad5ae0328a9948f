#include "support/allocations.h"
#include "zarvo/core/btree.h"
#include "zarvo/core/vec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

using namespace zarvo;

namespace {

// The report of exhausted memory leads to the code that asked for it, not to the helper that failed.
TEST(OutOfMemoryDeathTest, TheStopNamesTheLineThatAskedForMemory) {
    if (!support::canRefuseAllocations())
        GTEST_SKIP() << "a sanitizer owns the allocator";
    struct Pair {
        int first, second;
    };
    struct Case {
        int line;
        std::function<void()> ask;
    };
    static constexpr std::array values{1, 2};
    // Each call must stay on the line that names it.
    // clang-format off
    const Case cases[] = {
        {__LINE__, [] { alignedFree(alignedReallocImpl(nullptr, 64, 16), 16); }},
        {__LINE__, [] { alignedFree(alignedReallocImpl(nullptr, 64, 1), 1); }},
        {__LINE__, [] { (void)mallocNew<int>(); }},
        {__LINE__, [] { (void)mallocNew<Pair>(1, 2); }},
        {__LINE__, [] { Vec<int>().pushBack(1); }},
        {__LINE__, [] { Vec<int>(10, 32); }},
        {__LINE__, [] { Vec<int>().append(values); }},
        {__LINE__, [] { Vec<int>().assign(3, 1); }},
        {__LINE__, [] { MergedAllocation m; m.layOut([&] { (void)m.array<int>(4); }); }},
        {__LINE__, [] { BTree<int, int>().insert(1, 1); }},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_DEATH(
            {
                support::refuseAllocation(0);
                c.ask();
            },
            "outofmemory_test\\.cpp\\(" + std::to_string(c.line) + "\\): out of memory");
    const int line = __LINE__ + 1;
    EXPECT_DEATH(Vec<double>().reserve(SIZE_MAX / 4), "\\(" + std::to_string(line) + "\\): out of memory");
}

} // namespace
