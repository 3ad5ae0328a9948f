#pragma once

#include "wrenvm/runtime/objects.h"

namespace wrenvm {

/// A build for testing the collector's roots, which collects before every instruction that follows an
/// allocation, whatever the configuration says. Nothing ships built this way.
#ifdef WRENVM_COLLECT_AT_EVERY_ALLOCATION
inline constexpr bool collectsAtEveryAllocation = true;
#else
inline constexpr bool collectsAtEveryAllocation = false;
#endif

/// Owns every object of a machine, and frees the unreachable ones by marking and sweeping.
///
/// Allocating never collects. The machine does that between instructions, when all that is alive hangs on
/// its stack or its modules, so neither the compiler nor native methods have to protect their temporaries.
class Heap {
public:
    explicit Heap(const Configuration& configuration)
        : configuration_(configuration), threshold_(configuration.initialHeapSize) {}

    template <class T, class... Arguments>
    T* make(Arguments&&... arguments) {
        objects_.push_back(std::make_unique<T>(std::forward<Arguments>(arguments)...));
        bytes_ += objects_.back()->byteSize();
        hasAllocated_ = true;
        return static_cast<T*>(objects_.back().get());
    }

    /// Accounts for an object that has grown since it was made.
    void noteGrowth(std::size_t bytes) {
        bytes_ += bytes;
        hasAllocated_ = true;
    }

    /// Keeps `object` for as long as the heap lives.
    void pin(Object& object);

    std::size_t bytes() const { return bytes_; }
    bool isCollectionDue() const {
        return bytes_ > threshold_ || (collectsAtEveryAllocation && hasAllocated_);
    }

    /// A collection: `mark` every root, then `collect`.
    void mark(Value value);
    void mark(std::span<const Value> values);
    void collect();

private:
    void traceMarked();
    void sweep();

    const Configuration& configuration_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> pinned_;
    std::vector<Object*> untraced_; ///< a work list, since recursion would follow a long chain off the stack
    std::size_t bytes_ = 0;
    std::size_t threshold_;
    bool hasAllocated_ = false; ///< since the last collection
};

} // namespace wrenvm
