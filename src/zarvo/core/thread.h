#pragma once

#include "zarvo/core/functionref.h"
#include "zarvo/core/memory.h"
#include "zarvo/core/sync.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace zarvo {

struct PlatformThread;

/// Runs `body` on a thread of its own, from construction on. Destruction waits for it to end.
class Thread {
public:
    /// A stack size of 0 is the system's default.
    explicit Thread(std::function<void()> body, std::size_t stackSize = 0);
    ~Thread();

private:
    Owned<PlatformThread> handle_;
};

/// Runs `body` on a thread that nothing waits for; it ends when `body` returns. What `body` uses must stay
/// alive until then, so it owns what it needs.
void startDetachedThread(std::function<void()> body);

/// The system's number for the calling thread.
std::size_t currentThreadId();

/// Time since some fixed moment. It never goes back.
std::chrono::nanoseconds monotonicTime();

void sleepFor(std::chrono::nanoseconds duration);

/// How many threads the machine can run at once; at least 1.
int processorCount();

/// Workers that share out the tasks of one job at a time. One thread at a time may post and wait.
class ThreadPool {
public:
    /// Receives the task's index and the index of the worker that runs it.
    using Task = FunctionRef<void(int task, int worker)>;

    /// 0 threads means one for each processor; a maximum of 0 means none.
    explicit ThreadPool(int numThreads = 0, int maxThreads = 0, std::size_t stackSize = 0);
    /// Finishes the tasks that are posted already.
    ~ThreadPool();

    /// Returns when all tasks are done. A single task runs on the caller's thread, as worker 0.
    void parallelFor(int count, Task task);

    /// Returns at once. What `task` refers to must live until `waitForCompletion` has returned.
    void parallelForAsync(int count, Task task);
    void waitForCompletion();

    int numThreads() const { return int(workers_.size()); }

private:
    void work(int worker);

    // One lock guards the whole job, so posting and completing cannot disagree about it.
    UncheckedMutex mutex_;
    ConditionVariable workPosted_, workDone_;
    Task task_;
    int taskCount_ = 0, nextTask_ = 0, completedTasks_ = 0;
    bool stopping_ = false;

    std::vector<Owned<Thread>> workers_;
};

} // namespace zarvo
