#pragma once

#include "zarvo/core/memory.h"

#include <atomic>

namespace zarvo {

struct PlatformMutex;
struct PlatformCondition;

/// A recursive lock. A failing system call ends the process, so there is nothing to check.
class UncheckedMutex {
public:
    /// Leaves creation to `lazyThreadSafeInitialization`, for a lock that is a `constinit` global.
    struct Lazy {};

    UncheckedMutex() { lazyThreadSafeInitialization(); }
    constexpr explicit UncheckedMutex(Lazy) {}
    UncheckedMutex(const UncheckedMutex&) = delete;
    UncheckedMutex& operator=(const UncheckedMutex&) = delete;
    ~UncheckedMutex();

    /// Creates the lock unless it exists. Any number of threads may race here.
    void lazyThreadSafeInitialization();

    void lock();
    /// Never waits; true when the lock was taken.
    [[nodiscard]] bool tryLock();
    void unlock();

private:
    friend class ConditionVariable;

    static PlatformMutex* create();
    static void destroy(PlatformMutex* mutex);

    std::atomic<PlatformMutex*> handle_{nullptr};
};

class [[nodiscard]] ScopedLock {
public:
    explicit ScopedLock(UncheckedMutex& mutex) : mutex_(mutex) { mutex_.lock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;
    ~ScopedLock() { mutex_.unlock(); }

private:
    UncheckedMutex& mutex_;
};

/// The audio thread's way to lock: `if (ScopedTryLock lock{mutex}) ...`
class [[nodiscard]] ScopedTryLock {
public:
    explicit ScopedTryLock(UncheckedMutex& mutex) : mutex_(mutex.tryLock() ? &mutex : nullptr) {}
    ScopedTryLock(const ScopedTryLock&) = delete;
    ScopedTryLock& operator=(const ScopedTryLock&) = delete;
    ~ScopedTryLock() {
        if (mutex_)
            mutex_->unlock();
    }

    explicit operator bool() const { return mutex_ != nullptr; }

private:
    UncheckedMutex* mutex_;
};

class ConditionVariable {
public:
    ConditionVariable();
    ~ConditionVariable();

    /// The caller holds `mutex` exactly once. May wake for no reason.
    void wait(UncheckedMutex& mutex);
    void notifyOne();
    void notifyAll();

private:
    Owned<PlatformCondition> handle_;
};

} // namespace zarvo
