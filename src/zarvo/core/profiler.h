#pragma once

#include "zarvo/core/binary.h"
#include "zarvo/core/memory.h"
#include "zarvo/core/sync.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo {

/// Marks sections and instants, on any thread: `profiler.category("ui").begin("draw")`.
class IProfiler {
public:
    virtual ~IProfiler() = default;

    /// Names the category of this thread's later events; it is "none" at first.
    virtual IProfiler& category(std::string_view name) = 0;
    virtual IProfiler& instant(std::string_view name) = 0;
    virtual IProfiler& begin(std::string_view name) = 0;
    virtual IProfiler& end() = 0;

    /// Ends the recording. The bytes live as long as the profiler.
    virtual Bytes toBytes() = 0;
};

class NullProfiler final : public IProfiler {
public:
    IProfiler& category(std::string_view) override { return *this; }
    IProfiler& instant(std::string_view) override { return *this; }
    IProfiler& begin(std::string_view) override { return *this; }
    IProfiler& end() override { return *this; }
    Bytes toBytes() override { return {}; }
};

/// Records a trace in the trace-event JSON form. Names are UTF-8, and any text gives valid JSON.
/// Each thread appends to a text of its own without waiting; `toBytes` belongs after the traced work has
/// stopped, and what comes later is left out. The texts belong to the profiler, so they outlive their
/// threads, and profilers share nothing.
class TraceProfiler final : public IProfiler {
public:
    TraceProfiler();

    IProfiler& category(std::string_view name) override;
    IProfiler& instant(std::string_view name) override;
    IProfiler& begin(std::string_view name) override;
    IProfiler& end() override;
    Bytes toBytes() override;

private:
    struct ThreadContext {
        std::uint64_t threadSerial;
        std::string category = "none";
        std::string events = {};
    };

    ThreadContext& context();
    ThreadContext& registerThread(std::uint64_t threadSerial);
    IProfiler& record(std::string_view phase, const std::string* name);

    const std::uint64_t serial_; // unlike an address, never used by another profiler
    std::atomic<bool> isFinalised_{false};
    UncheckedMutex mutex_; // guards the list of threads
    std::vector<Owned<ThreadContext>> threads_;
    std::string trace_;
};

} // namespace zarvo
