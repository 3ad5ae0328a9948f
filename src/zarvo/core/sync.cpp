/*
 * Creates and destroys the platform lock behind each mutex. Of several threads racing to create
 * it, one installs its own and the others destroy theirs.
 */
#include "zarvo/core/sync.h"

namespace zarvo {

UncheckedMutex::~UncheckedMutex() {
    if (PlatformMutex* mutex = handle_.exchange(nullptr))
        destroy(mutex);
}

void UncheckedMutex::lazyThreadSafeInitialization() {
    if (handle_.load())
        return;
    PlatformMutex* none = nullptr;
    if (PlatformMutex* fresh = create(); !handle_.compare_exchange_strong(none, fresh))
        destroy(fresh);
}

} // namespace zarvo
