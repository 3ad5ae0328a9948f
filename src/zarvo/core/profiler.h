#pragma once

#include "zarvo/core/binary.h"
#include "zarvo/core/sync.h"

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

/// Records a trace in the trace-event JSON form. Names are UTF-8.
class TraceProfiler final : public IProfiler {
public:
    IProfiler& category(std::string_view name) override;
    IProfiler& instant(std::string_view name) override;
    IProfiler& begin(std::string_view name) override;
    IProfiler& end() override;
    Bytes toBytes() override;

private:
    struct ThreadContext {
        std::uint64_t serial;
        std::string category = "none";
        std::string events = {};
    };

    ThreadContext& context();
    IProfiler& recordNamed(char phase, std::string_view name);
    IProfiler& record(char phase, const std::string& leadingFields);

    UncheckedMutex mutex_;
    std::vector<ThreadContext> threads_;
    std::string trace_; // empty until finalised
};

} // namespace zarvo
