/*
 * Implements the locks and condition variables on pthreads. The platform structs are complete only
 * here, so whatever creates, uses or frees them is defined here, while the rest of the class
 * handles bare pointers. A lock made with Lazy must be initialised before its first use, because
 * the handle is followed without a null check.
 */
#include "zarvo/core/sync.h"

#include "zarvo/core/check_posix.h"

#include <pthread.h>

namespace zarvo {

// Each has a cache line to itself.
struct alignas(64) PlatformMutex {
    pthread_mutex_t native;
};
struct alignas(64) PlatformCondition {
    pthread_cond_t native;
};

PlatformMutex* UncheckedMutex::create() {
    auto mutex = mallocNew<PlatformMutex>();
    pthread_mutexattr_t attributes;
    checkPthread(pthread_mutexattr_init(&attributes));
    // Lets a thread that holds the lock take it again; it must unlock as often as it locked.
    checkPthread(pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE));
    checkPthread(pthread_mutex_init(&mutex->native, &attributes));
    checkPthread(pthread_mutexattr_destroy(&attributes));
    return mutex.release();
}

void UncheckedMutex::destroy(PlatformMutex* mutex) {
    pthread_mutex_destroy(&mutex->native);
    DestroyFree{}(mutex);
}

void UncheckedMutex::lock() {
    checkPthread(pthread_mutex_lock(&handle_.load()->native));
}

bool UncheckedMutex::tryLock() {
    // Any failure counts as not taken, so a busy lock does not end the process as an error in lock
    // does.
    return pthread_mutex_trylock(&handle_.load()->native) == 0;
}

void UncheckedMutex::unlock() {
    checkPthread(pthread_mutex_unlock(&handle_.load()->native));
}

ConditionVariable::ConditionVariable() : handle_(mallocNew<PlatformCondition>()) {
    checkPthread(pthread_cond_init(&handle_->native, nullptr));
}

ConditionVariable::~ConditionVariable() {
    // The memory goes afterwards, when the member handle_ is destroyed.
    pthread_cond_destroy(&handle_->native);
}

void ConditionVariable::wait(UncheckedMutex& mutex) {
    // Waiting gives up one level of the recursive lock. A caller holding it twice would keep it
    // while asleep, and no other thread could take it to change the awaited state.
    checkPthread(pthread_cond_wait(&handle_->native, &mutex.handle_.load()->native));
}

void ConditionVariable::notifyOne() {
    checkPthread(pthread_cond_signal(&handle_->native));
}

void ConditionVariable::notifyAll() {
    checkPthread(pthread_cond_broadcast(&handle_->native));
}

} // namespace zarvo
