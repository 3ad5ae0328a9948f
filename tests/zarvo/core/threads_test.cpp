/*
 * Tests of the locks, threads, pool and queue that rely on real concurrency. Many of them lean on
 * scope: a Thread or ThreadPool that goes out of scope must have finished its work, so the order
 * of declarations decides what is still alive or locked at that point. Plain, non-atomic counters
 * are used where the code under test has to provide the exclusion.
 */
#include "support/waiting.h"
#include "zarvo/core/ringbuf.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace zarvo;

namespace {

TEST(UncheckedMutex, IsCreatedOnceIsRecursiveAndExcludes) {
    UncheckedMutex mutex{UncheckedMutex::Lazy{}};
    int total = 0;
    ThreadPool(4).parallelFor(4000, [&](int, int) {
        mutex.lazyThreadSafeInitialization();
        // The second lock would deadlock on a mutex that is not recursive. The plain increment
        // loses counts if two workers ever get in together.
        ScopedLock outer(mutex), inner(mutex);
        ++total;
    });
    EXPECT_EQ(total, 4000);

    ScopedLock held(mutex);
    // Declared after `held`, so it is destroyed first and the attempt runs while the mutex is
    // still locked.
    Thread other([&] { EXPECT_FALSE(ScopedTryLock(mutex)); });
}

TEST(DetachedThread, RunsWhileTheCallerGoesOnAndLetsGoOfWhatItOwnsWhenItEnds) {
    std::atomic<bool> released = false, ranElsewhere = false;
    auto owned = std::make_shared<int>();
    const std::weak_ptr<int> watch = owned;
    // The closure holds the last strong reference, so `watch` expires when the thread lets go of
    // the closure. Waiting for that also keeps the two flags, captured by reference, alive for as
    // long as the thread uses them.
    startDetachedThread([&, owned = std::move(owned), caller = std::this_thread::get_id()] {
        ranElsewhere = std::this_thread::get_id() != caller;
        while (!released)
            std::this_thread::yield();
    });
    EXPECT_FALSE(watch.expired());
    released = true;
    EXPECT_TRUE(support::waitUntil([&] { return watch.expired(); }));
    EXPECT_TRUE(ranElsewhere);
}

TEST(ThreadPool, SizesItselfByTheProcessors) {
    EXPECT_EQ(ThreadPool().numThreads(), int(std::thread::hardware_concurrency()));
    EXPECT_EQ(ThreadPool(0, 3).numThreads(), std::min(processorCount(), 3));
    // The maximum of 2 wins over an explicit request for 5.
    EXPECT_EQ(ThreadPool(5, 2, 1 << 20).numThreads(), 2);
}

TEST(ThreadPool, RunsEveryTaskOfEveryJobOnce) {
    ThreadPool pool(3);
    pool.waitForCompletion();
    const auto caller = std::this_thread::get_id();
    for (int job = 0; job < 400; ++job) {
        // Job sizes cycle through 0 to 7, so empty jobs and single tasks come up between the
        // larger ones.
        std::vector<int> runs(job % 8);
        pool.parallelFor(int(runs.size()), [&](int task, int worker) {
            ++runs[task];
            EXPECT_LT(worker, 3);
            // A single task runs on the calling thread, and larger jobs never do.
            EXPECT_EQ(std::this_thread::get_id() == caller, runs.size() == 1);
        });
        ASSERT_EQ(runs, std::vector<int>(runs.size(), 1));
    }
}

TEST(ThreadPool, FinishesPostedTasksBeforeItStops) {
    std::atomic<int> done = 0;
    const auto task = [&](int, int) { ++done; };
    // The temporary pool is destroyed at the end of this statement, so its destructor has to run
    // the tasks still waiting, not drop them.
    ThreadPool(2).parallelForAsync(100, task);
    EXPECT_EQ(done, 100);
}

TEST(TimedFIFO, KeepsTheNewestAndReadsAtTheProducersPace) {
    TimedFIFO<int> queue;
    queue.initialize(4);
    for (int item = 1; item <= 6; ++item)
        queue.push(item, 12);

    std::vector<int> seen;
    // Items pushed at 12 a second and read 60 times a second are each seen 60 / 12 = 5 times. Of
    // the six, the queue of four kept 3 to 6.
    for (int item = 0; queue.readOldestDataAndDropSome({&item, 1}, 1 / 60.0) == 1;)
        seen.push_back(item);
    EXPECT_EQ(seen, (std::vector{3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6}));
}

TEST(TimedFIFO, DividesPushesAndLeavesWhatItIsToldToKeep) {
    TimedFIFO<int> queue;
    queue.initialize(8, 2);
    for (int item = 1; item <= 8; ++item)
        queue.push(item, 100);

    std::array<int, 4> items{};
    // The divisor of 2 stored every second push. A minute is enough to drop everything, but the
    // last two must stay, so the next read starts at 6.
    EXPECT_EQ(queue.readOldestDataAndDropSome(items, 60.0, 2), 4);
    EXPECT_EQ(items, (std::array{2, 4, 6, 8}));
    EXPECT_EQ(queue.readOldestDataAndDropSome(items, 0.0), 2);
    EXPECT_EQ(items[0], 6);
}

TEST(TimedFIFO, DeliversWholeItemsInOrderAcrossThreads) {
    TimedFIFO<std::array<int, 2>> queue;
    queue.initialize(4);
    std::atomic<bool> enough = false;
    Thread producer([&] {
        for (int i = 0; !enough; ++i) {
            queue.push({i, -i}, 1000);
            std::this_thread::yield();
        }
    });
    std::array<int, 2> item{};
    for (int reads = 0, last = 0; reads < 200; last = item[0]) {
        reads += queue.readOldestDataAndDropSome({&item, 1}, 0.001);
        // A torn item would break the pair (i, -i). Repeats are allowed, steps back are not.
        EXPECT_TRUE(item[0] >= last && item[1] == -item[0]);
    }
    // Must come before `producer` goes out of scope, or its loop would never end.
    enough = true;
}

} // namespace
