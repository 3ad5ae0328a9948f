#include "zarvo/core/profiler.h"

#include "zarvo/core/thread.h"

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

/// The length of the multi-byte character that `text` starts with, or 0 when it is malformed.
std::size_t utf8Length(std::string_view text) {
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const std::size_t length = std::countl_one(std::uint8_t(text[0]));
    if (length < 2 || length > std::min<std::size_t>(4, text.size()))
        return 0;
    char32_t code = text[0] & (0x7F >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte & 0x3F);
    }
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= smallestOfLength[length] && code <= 0x10FFFF && !isSurrogate ? length : 0;
}

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    while (!text.empty()) {
        const auto byte = std::uint8_t(text[0]);
        const bool isPlainAscii = byte >= ' ' && byte < 0x80 && byte != '"' && byte != '\\';
        const std::size_t length = isPlainAscii ? 1 : utf8Length(text);
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", byte);
        json += length != 0 ? text.substr(0, length) : escape;
        text.remove_prefix(std::max<std::size_t>(length, 1));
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
