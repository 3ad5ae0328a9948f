/*
 * Collects trace events as JSON text, one string per thread, and joins them into a single array at
 * the end. Each recording call first finds the calling thread's context, through a small
 * thread-local cache or, on a miss, through the locked list of threads, and then appends to that
 * context without a lock. The first toBytes sets a flag that makes later events vanish, and builds
 * the text that further calls return again.
 */
#include "zarvo/core/profiler.h"

#include "zarvo/core/thread.h"
#include "zarvo/core/utf8.h"

#include <cstdio>

namespace zarvo {
namespace {

// The system hands a finished thread's id to the next one, so threads are told apart by a serial number.
std::uint64_t threadSerial() {
    constinit static std::atomic<std::uint64_t> lastSerial{0};
    constinit thread_local std::uint64_t serial = 0;
    if (serial == 0)
        serial = ++lastSerial;
    return serial;
}

std::uint64_t nextProfilerSerial() {
    constinit static std::atomic<std::uint64_t> lastSerial{0};
    return ++lastSerial;
}

// Where this thread last found its text in the profilers it used, so that recording takes no lock. A
// profiler's serial is never reused, so an entry of a destroyed profiler is never found again.
struct CachedContext {
    // Serials start at 1, so 0 marks an unused entry and matches no profiler.
    std::uint64_t profilerSerial = 0;
    void* context = nullptr;
};
constexpr int cachedContexts = 8;
constinit thread_local CachedContext contextCache[cachedContexts] = {};
constinit thread_local int nextCacheEntry = 0;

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
    // A thread that has only set its category has an empty text; a comma for it would break the
    // array.
    if (!list.empty() && !item.empty())
        list += ",\n";
    list += item;
}

} // namespace

TraceProfiler::TraceProfiler() : serial_(nextProfilerSerial()) {}

IProfiler& TraceProfiler::category(std::string_view name) {
    context().category = name;
    return *this;
}

IProfiler& TraceProfiler::instant(std::string_view name) {
    const std::string quoted = jsonString(name);
    return record("i", &quoted);
}

IProfiler& TraceProfiler::begin(std::string_view name) {
    const std::string quoted = jsonString(name);
    return record("B", &quoted);
}

IProfiler& TraceProfiler::end() {
    return record("E", nullptr);
}

Bytes TraceProfiler::toBytes() {
    // Guards the list but not the texts in it, which record extends without this lock; hence the
    // traced work must have stopped.
    ScopedLock lock(mutex_);
    if (!isFinalised_) {
        std::string events;
        for (const Owned<ThreadContext>& thread : threads_)
            appendToList(events, thread->events);
        trace_ = '[' + events + ']';
        isFinalised_ = true;
    }
    // Points into trace_, which stays unchanged once isFinalised_ is set.
    return {reinterpret_cast<const std::uint8_t*>(trace_.data()), trace_.size()};
}

TraceProfiler::ThreadContext& TraceProfiler::context() {
    for (const CachedContext& cached : contextCache)
        if (cached.profilerSerial == serial_)
            return *static_cast<ThreadContext*>(cached.context);
    ThreadContext& found = registerThread(threadSerial());
    // Replaces the entries in turn, so a thread that uses more than eight profilers in rotation
    // takes the lock on each change of profiler.
    contextCache[nextCacheEntry] = {serial_, &found};
    nextCacheEntry = (nextCacheEntry + 1) % cachedContexts;
    return found;
}

// A thread whose entry has left the cache finds its own text again, and keeps its category.
TraceProfiler::ThreadContext& TraceProfiler::registerThread(std::uint64_t thread) {
    ScopedLock lock(mutex_);
    for (const Owned<ThreadContext>& known : threads_)
        if (known->threadSerial == thread)
            return *known;
    // Each context is a heap object of its own: the pointers in the caches stay good when the
    // vector grows.
    return *threads_.emplace_back(mallocNew<ThreadContext>(ThreadContext{thread}));
}

IProfiler& TraceProfiler::record(std::string_view phase, const std::string* name) {
    ThreadContext& thread = context();
    if (isFinalised_.load(std::memory_order_acquire))
        return *this;
    const long long microseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(monotonicTime()).count();
    // Room enough: a one-letter phase and two numbers of 20 characters make 78, plus the
    // terminating zero.
    char fields[96];
    std::snprintf(fields, sizeof fields, R"("ph": "%.*s", "pid": 0, "tid": %zu, "ts": %lld })",
                  int(phase.size()), phase.data(), currentThreadId(), microseconds);
    std::string& events = thread.events;
    if (!events.empty())
        events += ",\n";
    // A begin gives { "name": "draw", "cat": "ui", "ph": "B", "pid": 0, "tid": 7, "ts": 120 }. An
    // end has no name or category, as the format pairs it with the thread's latest open begin.
    events += "{ ";
    if (name) {
        events += "\"name\": ";
        events += *name;
        events += ", \"cat\": ";
        events += jsonString(thread.category);
        events += ", ";
    }
    events += fields;
    return *this;
}

} // namespace zarvo
