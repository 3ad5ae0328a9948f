#include "zarvo/core/profiler.h"

#include "zarvo/core/thread.h"
#include "zarvo/core/utf8.h"

#include <cstdio>

namespace zarvo {
namespace {

// The system hands a finished thread's id to the next one, so contexts are told apart by a serial number.
std::uint64_t threadSerial() {
    constinit static std::atomic<std::uint64_t> lastSerial{0};
    constinit thread_local std::uint64_t serial = 0;
    if (serial == 0)
        serial = ++lastSerial;
    return serial;
}

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    while (!text.empty()) {
        const char* start = text.data();
        const char32_t code = popCodePoint(text);
        if (code < ' ' || code == '"' || code == '\\' || code == replacementCharacter) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(code));
            json += escape;
        } else {
            json.append(start, text.data());
        }
    }
    return json + '"';
}

void appendToList(std::string& list, std::string_view item) {
    if (!list.empty() && !item.empty())
        list += ",\n";
    list += item;
}

} // namespace

IProfiler& TraceProfiler::category(std::string_view name) {
    ScopedLock lock(mutex_);
    context().category = name;
    return *this;
}

IProfiler& TraceProfiler::instant(std::string_view name) {
    return recordNamed('i', name);
}

IProfiler& TraceProfiler::begin(std::string_view name) {
    return recordNamed('B', name);
}

IProfiler& TraceProfiler::end() {
    return record('E', "");
}

Bytes TraceProfiler::toBytes() {
    ScopedLock lock(mutex_);
    if (trace_.empty()) {
        std::string events;
        for (const ThreadContext& thread : threads_)
            appendToList(events, thread.events);
        trace_ = '[' + events + ']';
    }
    return {reinterpret_cast<const std::uint8_t*>(trace_.data()), trace_.size()};
}

TraceProfiler::ThreadContext& TraceProfiler::context() {
    const auto found = std::ranges::find(threads_, threadSerial(), &ThreadContext::serial);
    return found != threads_.end() ? *found : threads_.emplace_back(ThreadContext{threadSerial()});
}

IProfiler& TraceProfiler::recordNamed(char phase, std::string_view name) {
    ScopedLock lock(mutex_);
    return record(phase,
                  "\"name\": " + jsonString(name) + ", \"cat\": " + jsonString(context().category) + ", ");
}

IProfiler& TraceProfiler::record(char phase, const std::string& leadingFields) {
    const long long microseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(monotonicTime()).count();
    char fields[96];
    std::snprintf(fields, sizeof fields, R"("ph": "%c", "pid": 0, "tid": %zu, "ts": %lld)", phase,
                  currentThreadId(), microseconds);
    ScopedLock lock(mutex_);
    if (trace_.empty())
        appendToList(context().events, "{ " + leadingFields + fields + " }");
    return *this;
}

} // namespace zarvo
