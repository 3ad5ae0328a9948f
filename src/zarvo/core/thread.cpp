#include "zarvo/core/thread.h"

namespace zarvo {

ThreadPool::ThreadPool(int numThreads, int maxThreads, std::size_t stackSize) {
    int count = numThreads > 0 ? numThreads : processorCount();
    if (maxThreads > 0)
        count = std::min(count, maxThreads);
    for (int worker = 0; worker < count; ++worker)
        workers_.push_back(mallocNew<Thread>([this, worker] { work(worker); }, stackSize));
}

ThreadPool::~ThreadPool() {
    {
        ScopedLock lock(mutex_);
        stopping_ = true;
    }
    workPosted_.notifyAll();
    workers_.clear();
}

void ThreadPool::parallelFor(int count, Task task) {
    if (count == 1)
        return task(0, 0);
    parallelForAsync(count, task);
    waitForCompletion();
}

void ThreadPool::parallelForAsync(int count, Task task) {
    if (count <= 0)
        return;
    {
        ScopedLock lock(mutex_);
        task_ = task;
        taskCount_ = count;
        nextTask_ = completedTasks_ = 0;
    }
    if (count >= numThreads())
        return workPosted_.notifyAll();
    for (int i = 0; i < count; ++i)
        workPosted_.notifyOne();
}

void ThreadPool::waitForCompletion() {
    ScopedLock lock(mutex_);
    while (completedTasks_ < taskCount_)
        workDone_.wait(mutex_);
}

void ThreadPool::work(int worker) {
    ScopedLock lock(mutex_);
    while (nextTask_ < taskCount_ || !stopping_) {
        if (nextTask_ == taskCount_) {
            workPosted_.wait(mutex_);
            continue;
        }
        const int index = nextTask_++;
        const Task task = task_;
        mutex_.unlock();
        task(index, worker);
        mutex_.lock();
        if (++completedTasks_ == taskCount_)
            workDone_.notifyOne();
    }
}

} // namespace zarvo
