#include "zarvo/core/sync.h"

#include "zarvo/core/log.h"

#include <windows.h>

namespace zarvo {

struct PlatformMutex {
    CRITICAL_SECTION native;
};
struct PlatformCondition {
    CONDITION_VARIABLE native;
};

PlatformMutex* UncheckedMutex::create() {
    constexpr DWORD spinCount = 40;
    auto mutex = mallocNew<PlatformMutex>();
    InitializeCriticalSectionAndSpinCount(&mutex->native, spinCount);
    return mutex.release();
}

void UncheckedMutex::destroy(PlatformMutex* mutex) {
    DeleteCriticalSection(&mutex->native);
    DestroyFree{}(mutex);
}

void UncheckedMutex::lock() {
    EnterCriticalSection(&handle_.load()->native);
}

bool UncheckedMutex::tryLock() {
    return TryEnterCriticalSection(&handle_.load()->native);
}

void UncheckedMutex::unlock() {
    LeaveCriticalSection(&handle_.load()->native);
}

ConditionVariable::ConditionVariable() : handle_(mallocNew<PlatformCondition>()) {
    InitializeConditionVariable(&handle_->native);
}

ConditionVariable::~ConditionVariable() = default;

void ConditionVariable::wait(UncheckedMutex& mutex) {
    if (!SleepConditionVariableCS(&handle_->native, &mutex.handle_.load()->native, INFINITE))
        fatalError("waiting on a condition failed");
}

void ConditionVariable::notifyOne() {
    WakeConditionVariable(&handle_->native);
}

void ConditionVariable::notifyAll() {
    WakeAllConditionVariable(&handle_->native);
}

} // namespace zarvo
