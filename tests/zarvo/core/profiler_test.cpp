#include "zarvo/core/profiler.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace zarvo;

namespace {

nlohmann::json traceOf(IProfiler& profiler) {
    const Bytes bytes = profiler.toBytes();
    return nlohmann::json::parse(bytes.begin(), bytes.end());
}

TEST(TraceProfiler, RecordsSectionsUntilItIsRead) {
    TraceProfiler idle, profiler;
    profiler.category("ui").begin("draw");
    sleepFor(std::chrono::milliseconds(2));
    profiler.end();

    const auto trace = traceOf(profiler);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0]["name"], "draw");
    EXPECT_EQ(trace[0]["cat"], "ui");
    EXPECT_EQ(trace[0]["ph"], "B");
    EXPECT_EQ(trace[1]["ph"], "E");
    EXPECT_GE(trace[1]["ts"].get<long long>() - trace[0]["ts"].get<long long>(), 2000);
    EXPECT_EQ(traceOf(profiler.instant("too late")), trace);
    EXPECT_EQ(traceOf(idle), nlohmann::json::array());
}

TEST(TraceProfiler, OutlivesItsThreadsAndSharesNothing) {
    TraceProfiler first, second;
    for (const bool categorised : {true, false})
        Thread thread([&] {
            if (categorised)
                first.category("audio");
            first.instant("one");
            second.instant("two");
        });
    ThreadPool(3).parallelFor(100, [&](int, int) { second.begin("task").end(); });

    EXPECT_EQ(traceOf(first)[0]["cat"], "audio");
    EXPECT_EQ(traceOf(first)[1]["cat"], "none");
    EXPECT_EQ(traceOf(second)[0]["cat"], "none");
    EXPECT_EQ(traceOf(second).size(), 202u);
}

TEST(TraceProfiler, AnyNameGivesValidJson) {
    const std::string awkward = "\"a\\b\"\n\t\xC3\xA9" + std::string(1000, 'x');
    TraceProfiler profiler;
    profiler.category(awkward).instant(awkward).instant("\xC3 \xED\xA0\x80 \xC0\x80 \xFF \xE2\x82");
    EXPECT_EQ(traceOf(profiler)[0]["name"], awkward);
    EXPECT_EQ(traceOf(profiler)[1]["cat"], awkward);
}

} // namespace
