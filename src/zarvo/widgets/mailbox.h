#pragma once

#include "zarvo/core/sync.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace zarvo {

/// Hands the latest version of a small value from any thread to a draw, which then works on its own copy.
/// As with the dirty lists, the lock is held for the copy alone, and nothing allocates.
template <class T>
class Mailbox {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    /// Replaces a value that has not been taken.
    void post(const T& value) {
        const ScopedLock lock(mutex_);
        letter_ = value;
    }

    /// Nothing when there has been no post since the last time.
    std::optional<T> take() {
        const ScopedLock lock(mutex_);
        return std::exchange(letter_, std::nullopt);
    }

private:
    UncheckedMutex mutex_;
    std::optional<T> letter_;
};

} // namespace zarvo
