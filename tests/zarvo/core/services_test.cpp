/*
 * Independent checks of the core helpers: number parsing, byte and file reading, floating-point
 * state, identifiers and portable maths. Most compare against fixed values worked out by hand,
 * while the maths functions are measured against the standard library over a repeatable
 * pseudo-random sweep. The floating-point test changes state that belongs to the whole thread and
 * the file test leaves a file on disk, so both clean up before they return.
 */
#include "zarvo/core/binary.h"
#include "zarvo/core/file.h"
#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/math.h"
#include "zarvo/core/portablemath.h"
#include "zarvo/core/string.h"
#include "zarvo/core/uuid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

using namespace zarvo;

namespace {

TEST(ParseNumberLiteral, ReadsTheNumberAtTheStart) {
    using enum NumberMode;
    // `end` counts from the start of the text, leading spaces included: "  -0x1.8p1" is -(1.5 * 2)
    // = -3 and ends at 10. A dangling exponent or a lone sign still counts as read, as "1e" and "
    // -each" show, and integers beyond the range clamp.
    const struct {
        std::string_view text;
        NumberMode mode;
        double value;
        std::size_t end;
    } cases[] = {
        {"  -0x1.8p1", floating, -3, 10},
        {"1e", floating, 1, 2},
        {"+12.5E-1 dB", floating, 1.25, 8},
        {".5", floating, 0.5, 2},
        {"Infinity", floating, INFINITY, 8},
        {"-infin", floating, -INFINITY, 4},
        {"1e99999999999", floating, INFINITY, 13},
        {" -each", floating, 0, 2},
        {"", floating, 0, 0},
        {"2147483648", integer, 2147483647, 10},
        {"-0xFf.8", integer, -255, 5},
        {"inf", integer, 0, 0},
    };
    for (const auto& c : cases) {
        const ParsedNumber parsed = parseNumberLiteral(c.text, c.mode);
        EXPECT_EQ(parsed.value, c.value) << c.text;
        EXPECT_EQ(parsed.end, c.end) << c.text;
    }
    // NaN differs from itself, so it can't stand in the table above.
    EXPECT_TRUE(std::isnan(parseNumberLiteral("NaN", floating).value));
}

TEST(ByteReader, ReadsBothOrdersAndStopsAtTheEnd) {
    // The tag is read big-endian and the length little-endian, so 1, 2, 0, 0 gives 0x201. After
    // the float only two bytes remain.
    const std::uint8_t bytes[] = {'a', 'b', 'c', 'd', 1, 2, 0, 0, 0x3F, 0xC0, 0, 0, 7, 7};
    ByteReader reader(bytes);
    const auto header = reader.readRIFFChunkHeader();
    EXPECT_EQ(header.tag, 0x61626364u);
    EXPECT_EQ(header.length, 0x201u);
    EXPECT_EQ(reader.popBE<float>(), 1.5f);
    EXPECT_FALSE(reader.failed());
    // Four bytes are wanted and two are left, so this read gives 0. The failure sticks: the next
    // read gives 0 as well, though a 7 is still there.
    EXPECT_EQ(reader.popLE<std::int32_t>(), 0);
    EXPECT_EQ(reader.popLE<std::uint8_t>(), 0);
    EXPECT_TRUE(reader.failed());
}

TEST(ReadFile, TerminatesTheDataAndTellsEmptyFromMissing) {
    const std::string path = testing::TempDir() + "readfile_test";
    for (const std::string content : {"", "two\r\nlines"}) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before it is read.
        std::ofstream(path, std::ios::binary) << content;
        const auto bytes = readFile(path.c_str());
        EXPECT_EQ(bytes.size(), content.size());
        // The terminator lies past size(). An empty file must still give a non-null pointer here,
        // which sets it apart from a missing one.
        EXPECT_STREQ(reinterpret_cast<const char*>(bytes.data()), content.c_str());
    }
    std::remove(path.c_str());
    EXPECT_EQ(readFile(path.c_str()).data(), nullptr);
}

TEST(FPControl, FlushesDenormalsOnlyWhileItLives) {
    // Volatile keeps the compiler from folding the divisions, so they run under the mode in force
    // at that moment. Half of the smallest normal number is a denormal.
    volatile float smallest = std::numeric_limits<float>::min();
    volatile float half;
    const auto hostWord = getFPUControlState();
    setFPUControlState(0x27F);
    {
        const FPControl guard;
        half = smallest / 2;
        EXPECT_EQ(getFPUControlState(), 0x37F);
    }
    EXPECT_EQ(half, 0.0f);
    EXPECT_GT(smallest / 2, 0.0f);
    EXPECT_EQ(getFPUControlState(), 0x27F);
    // Gives later tests on this thread the state they would have had.
    setFPUControlState(hostWord);
}

TEST(RandomUUID, IsVersionFourAndNeverRepeats) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string text = generateNullTerminatedRandomUUID("ID_");
        std::string shape = text;
        // Lower-case hex digits turn into dots, so the capital letters of the prefix survive and
        // an upper-case digit would fail.
        std::ranges::replace_if(
            shape, [](char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }, '.');
        EXPECT_EQ(shape, "ID_........-....-....-....-............");
        // Past the 3 characters of the prefix, position 14 holds the version and position 19 the
        // variant.
        EXPECT_TRUE(text[3 + 14] == '4' && std::strchr("89ab", text[3 + 19])) << text;
        EXPECT_TRUE(seen.insert(text).second);
    }
}

/// How many units in the last place `value` lies from `reference`, beyond an absolute error of 2^-56 that
/// one system's own extended-precision sine makes near its zeros.
double ulpsApart(double value, double reference) {
    // The unit is the gap to the next larger double. For a reference of 1 it is 2^-52, so the
    // allowance takes off a sixteenth of a unit.
    const double ulp = std::nextafter(std::abs(reference), HUGE_VAL) - std::abs(reference);
    return std::max(0.0, std::abs(value - reference) - 0x1p-56) / ulp;
}

TEST(PortableMath, FollowsTheLibraryToAnUlpOrTwo) {
    std::uint32_t state = 7;
    const auto uniform = [&state] {
        // The seed is fixed and the state wraps at 32 bits, so each run tests the same values, all
        // in [0, 1).
        state = state * 1664525u + 1013904223u;
        return state / 4294967296.0;
    };
    double worstSine = 0, worstLog = 0;
    for (int i = 0; i < 200000; ++i) {
        // Angles up to the thousand radians that a waveshaper with the least headroom may see, and levels
        // from the smallest number to the largest. The reference is the library's extended precision: on
        // one of the systems its double precision is itself some ulps off here and there.
        const double angle = (uniform() - 0.5) * std::pow(10.0, 3 * uniform());
        const long double wide = angle;
        worstSine = std::max({worstSine, ulpsApart(portableSin(angle), double(std::sin(wide))),
                              ulpsApart(portableCos(angle), double(std::cos(wide)))});
        const double level = std::exp2(2000 * uniform() - 1070) * (1 + uniform());
        worstLog = std::max(worstLog, ulpsApart(portableLog(level), double(std::log((long double)level))));
    }
    EXPECT_LE(worstSine, 2.5);
    EXPECT_LE(worstLog, 2);
    EXPECT_EQ(portableSin(0), 0);
    EXPECT_EQ(portableCos(0), 1);
    EXPECT_EQ(portableLog(1), 0);
    EXPECT_TRUE(std::isnan(portableLog(-1)) && std::isinf(portableLog(0)));
}

TEST(NormalizePhase, WrapsToTheNearestTurn) {
    // 7 - 2 pi is 0.71681. As 3.5 already exceeds pi, it wraps too, to the negative side.
    EXPECT_NEAR(normalizePhase(7.0f), 0.71681f, 1e-5f);
    EXPECT_NEAR(normalizePhase(3.5f), -2.78319f, 1e-5f);
}

} // namespace
