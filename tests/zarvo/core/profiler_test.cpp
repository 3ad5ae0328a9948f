/*
 * These tests record sections and instants with TraceProfiler and check the JSON that it hands
 * back. Most of them parse the bytes and look at fields, while one compares the raw text with its
 * numbers masked. The rest covers what is kept per thread and per profiler: event order,
 * categories and the lifetime of events whose thread has ended. Reading closes a recording, so
 * each test records everything before its first read.
 */
#include "zarvo/core/profiler.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

using namespace zarvo;

namespace {

// The parser throws on malformed JSON, so each test that reads through here also checks that the
// output is valid.
nlohmann::json traceOf(IProfiler& profiler) {
    const Bytes bytes = profiler.toBytes();
    return nlohmann::json::parse(bytes.begin(), bytes.end());
}

TEST(TraceProfiler, RecordsSectionsUntilItIsRead) {
    TraceProfiler idle, profiler;
    profiler.category("ui").begin("draw");
    sleepFor(std::chrono::milliseconds(2));
    profiler.end();

    // The first read ends the recording: the later instant() leaves the trace as it was.
    const auto trace = traceOf(profiler);
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0]["name"], "draw");
    EXPECT_EQ(trace[0]["cat"], "ui");
    EXPECT_EQ(trace[0]["ph"], "B");
    EXPECT_EQ(trace[1]["ph"], "E");
    // Timestamps count microseconds, so the 2 ms sleep must show as at least 2000.
    EXPECT_GE(trace[1]["ts"].get<long long>() - trace[0]["ts"].get<long long>(), 2000);
    EXPECT_EQ(traceOf(profiler.instant("too late")), trace);
    EXPECT_EQ(traceOf(idle), nlohmann::json::array());
}

std::string textOf(IProfiler& profiler) {
    const Bytes bytes = profiler.toBytes();
    return {bytes.begin(), bytes.end()};
}

// Every run of digits becomes "N".
std::string withoutNumbers(const std::string& text) {
    // A digit adds an N when no digit stands before it: "12 a3" becomes "N aN".
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            result += text[i];
        else if (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1])))
            result += 'N';
    return result;
}

TEST(TraceProfiler, WritesOneEventALineWithoutNamesForEnds) {
    TraceProfiler empty, profiler;
    profiler.begin("mix").end();
    EXPECT_EQ(textOf(empty), "[]");
    EXPECT_EQ(withoutNumbers(textOf(profiler)),
              "[{ \"name\": \"mix\", \"cat\": \"none\", \"ph\": \"B\", \"pid\": N, \"tid\": N, \"ts\": N },\n"
              "{ \"ph\": \"E\", \"pid\": N, \"tid\": N, \"ts\": N }]");
}

// More profilers than a thread remembers at once, each used from threads that end before it is read, and
// each followed by a new one that may take its place in memory.
TEST(TraceProfiler, KeepsEveryThreadsEventsApartInEachProfiler) {
    constexpr int profilers = 12, threads = 3;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::unique_ptr<TraceProfiler>> all;
        for (int i = 0; i < profilers; ++i)
            all.push_back(std::make_unique<TraceProfiler>());
        // The Thread is the whole loop body, so it is destroyed before t changes. The capture of t
        // by reference and the order of the groups checked below rest on that.
        for (int t = 0; t < threads; ++t)
            Thread thread([&] {
                for (int i = 0; i < profilers; ++i)
                    all[i]->category("p" + std::to_string(i));
                // The second pass returns to each profiler after the thread has used the eleven
                // others.
                for (int repeat = 0; repeat < 2; ++repeat)
                    for (int i = 0; i < profilers; ++i)
                        all[i]->begin("t" + std::to_string(t)).end();
            });
        all[5]->instant("main");

        for (int i = 0; i < profilers; ++i) {
            const auto trace = traceOf(*all[i]);
            // Two begin/end pairs from each of 3 threads make 12 events, and profiler 5 has the
            // main thread's instant as a 13th.
            ASSERT_EQ(trace.size(), std::size_t(threads * 4 + (i == 5))) << i;
            for (int t = 0; t < threads; ++t)
                for (int event = 0; event < 4; event += 2) {
                    const auto& section = trace[t * 4 + event];
                    EXPECT_EQ(section["name"], "t" + std::to_string(t));
                    EXPECT_EQ(section["cat"], "p" + std::to_string(i));
                    EXPECT_EQ(trace[t * 4 + event + 1]["ph"], "E");
                }
        }
        // The main thread set no category, and those of the other threads must not leak into its
        // event.
        EXPECT_EQ(traceOf(*all[5]).back()["cat"], "none");
    }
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
    // The 100 begin/end pairs and the two instants above add up to the 202 events expected below.
    ThreadPool(3).parallelFor(100, [&](int, int) { second.begin("task").end(); });

    EXPECT_EQ(traceOf(first)[0]["cat"], "audio");
    EXPECT_EQ(traceOf(first)[1]["cat"], "none");
    EXPECT_EQ(traceOf(second)[0]["cat"], "none");
    EXPECT_EQ(traceOf(second).size(), 202u);
}

TEST(TraceProfiler, AnyNameGivesValidJson) {
    const std::string awkward = "\"a\\b\"\n\t\x01\x1f\x7f\xC3\xA9" + std::string(1000, 'x') + "\"";
    TraceProfiler profiler;
    // The last name is ill-formed UTF-8, which the parser would reject if it were written out
    // unchanged.
    profiler.category(awkward).instant(awkward).instant("\xC3 \xED\xA0\x80 \xC0\x80 \xFF \xE2\x82");
    EXPECT_EQ(traceOf(profiler)[0]["name"], awkward);
    EXPECT_EQ(traceOf(profiler)[1]["cat"], awkward);
}

} // namespace
