#include "zarvo/fft/twiddles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

// The tables are built here a second time, plainly and one step after another, and must agree with the
// library's to the bit: every transform carries the rounding of their recurrences.

namespace zarvo {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

struct Entry {
    float re, im;
};

Entry times(Entry a, Entry b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

/// Fills `m` entries from the last one back: the h entries at the end become 2h, each in the pair
/// (e, e r), or (e r, e) when `rotatedFirst`, with r = (cosf, sinf) of `angle(h)`.
template <class Angle>
std::vector<Entry> growFromEnd(int m, Entry last, Angle angle, bool rotatedFirst = false) {
    std::vector<Entry> list(m);
    if (m == 0)
        return list;
    list[m - 1] = last;
    for (int h = 1; h < m; h *= 2) {
        const float theta = angle(static_cast<float>(h));
        const Entry r{std::cos(theta), std::sin(theta)};
        const std::vector<Entry> sources(list.end() - h, list.end());
        for (int i = 0; i < h; ++i) {
            const Entry e = sources[i], rotated = times(e, r);
            list[m - 2 * h + 2 * i] = rotatedFirst ? rotated : e;
            list[m - 2 * h + 2 * i + 1] = rotatedFirst ? e : rotated;
        }
    }
    return list;
}

/// exp(-i pi rev(j) / m), rev reversing the bits of j.
std::vector<Entry> bitReversedList(int m) {
    return growFromEnd(m, {1, 0}, [m](float h) { return -pi * h / static_cast<float>(m); });
}

/// exp(-i pi j / m).
std::vector<Entry> naturalList(int m) {
    return growFromEnd(m, {1, 0}, [](float h) { return -pi / (2 * h); });
}

/// Entries as they lie in memory, each group of 4 as [re x4 | im x4] when `split`.
std::vector<float> layOut(const std::vector<Entry>& entries, bool split) {
    std::vector<float> floats(2 * entries.size());
    for (std::size_t j = 0; j < entries.size(); ++j) {
        const std::size_t re = split ? j / 4 * 8 + j % 4 : 2 * j, im = split ? re + 4 : re + 1;
        floats[re] = entries[j].re, floats[im] = entries[j].im;
    }
    return floats;
}

int reverse(int value, int bits) {
    int reversed = 0;
    for (int i = 0; i < bits; ++i)
        reversed = reversed << 1 | (value >> i & 1);
    return reversed;
}

std::vector<std::uint32_t> reversalWords(int bits) {
    std::vector<std::uint32_t> words;
    for (int t = (1 << bits) - 1; t >= 0; --t)
        if (reverse(t, bits) == t)
            words.push_back(4 * t);
    for (int t = (1 << bits) - 1; t >= 0; --t)
        if (reverse(t, bits) < t)
            words.insert(words.end(), {std::uint32_t(4 * t), std::uint32_t(4 * reverse(t, bits))});
    return words;
}

struct ComplexTable {
    std::vector<float> twiddles;
    std::vector<std::uint32_t> reversal;
};

/// Levels s < L - 2 bit-reversed, the last two natural and split, then levels s and s + 1 rewritten as
/// triples (w, w^2, w^3) for s = 0, 2, ... while s + 1 < L - 2.
std::vector<float> perLevelTwiddles(int log2Size) {
    const int levels = log2Size;
    std::vector<float> floats(2 << levels);
    for (int s = 0; s < levels; ++s) {
        const int m = 1 << s;
        const bool last = s >= levels - 2;
        const std::vector<float> level = layOut(last ? naturalList(m) : bitReversedList(m), last);
        std::copy(level.begin(), level.end(), floats.begin() + 2 * m);
    }
    const auto entry = [&](int index) { return Entry{floats[2 * index], floats[2 * index + 1]}; };
    for (int s = 0; s + 1 < levels - 2; s += 2) {
        const int m = 1 << s;
        std::vector<Entry> triples;
        for (int j = 0; j < m; ++j) {
            const Entry w = entry(2 * m + 2 * j), w2 = entry(m + j);
            triples.insert(triples.end(), {w, w2, times(w, w2)});
        }
        const std::vector<float> rewritten = layOut(triples, false);
        std::copy(rewritten.begin(), rewritten.end(), floats.begin() + 2 * m);
    }
    return floats;
}

ComplexTable referenceFftTable(int log2Size) {
    if (log2Size >= firstMediumLog2 && log2Size < firstLargeLog2)
        return {perLevelTwiddles(log2Size), reversalWords(log2Size - 4)};
    const int half = (1 << log2Size) / 2;
    return {layOut(bitReversedList(half), false),
            log2Size >= firstLargeLog2 ? reversalWords(6) : std::vector<std::uint32_t>{}};
}

/// W^(j+1) for j < n/4, grown back from the quarter turn.
std::vector<float> referenceRfftTable(int log2n) {
    const int count = (1 << log2n) / 4;
    const Entry quarterTurn{std::cos(pi / 2), -std::sin(pi / 2)};
    const auto angle = [](float h) { return pi / (4 * h); };
    return layOut(growFromEnd(count, quarterTurn, angle, true), log2n >= 4);
}

template <class T>
std::vector<float> floatsOf(const Vec<T>& vec) {
    std::vector<float> floats(vec.size() * sizeof(T) / sizeof(float));
    if (!floats.empty())
        std::memcpy(floats.data(), vec.data(), floats.size() * sizeof(float));
    return floats;
}

ComplexTable flatten(const FFTTable& table) {
    ComplexTable flat{floatsOf(table.twiddles), {}};
    for (const Vec<Complex4>& level : table.lastLevels) {
        const std::vector<float> floats = floatsOf(level);
        flat.twiddles.insert(flat.twiddles.end(), floats.begin(), floats.end());
    }
    for (const auto [a, b] : table.reversal.pairs) {
        flat.reversal.push_back(a);
        if (b != a)
            flat.reversal.push_back(b);
    }
    return flat;
}

/// The first `count` entries of a table of vectors, lane by lane.
std::vector<float> entriesOf(const Vec<Complex4>& vectors, int count) {
    std::vector<Entry> entries;
    for (int j = 0; j < count; ++j)
        entries.push_back({vectors[j / 4].re[j % 4], vectors[j / 4].im[j % 4]});
    return layOut(entries, false);
}

template <class T>
testing::AssertionResult sameBits(const std::vector<T>& actual, const std::vector<T>& expected,
                                  std::size_t from = 0) {
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " words instead of " << expected.size();
    for (std::size_t i = from; i < actual.size(); ++i)
        if (std::bit_cast<std::uint32_t>(actual[i]) != std::bit_cast<std::uint32_t>(expected[i]))
            return testing::AssertionFailure()
                   << "word " << i << " is " << actual[i] << " instead of " << expected[i];
    return testing::AssertionSuccess();
}

/// k = log2 n of the real transform; its complex transform has L = k - 1. The two twiddle tables in
/// bytes, and the bit-reversal part in 32-bit words, as first the blocks that stay and then the pairs.
struct Sizes {
    int log2n;
    std::size_t fftTwiddleBytes;
    std::size_t selfReversedWords, pairWords;
    std::size_t rfftTwiddleBytes;
};

constexpr Sizes sizes[] = {
    {1, 0, 0, 0, 0},
    {2, 8, 0, 0, 8},
    {3, 16, 0, 0, 16},
    {4, 32, 0, 0, 32},
    {5, 128, 1, 0, 64},
    {6, 256, 2, 0, 128},
    {7, 512, 2, 2, 256},
    {8, 1024, 4, 4, 512},
    {9, 2048, 4, 12, 1024},
    {10, 4096, 8, 24, 2048},
    {11, 8192, 8, 56, 4096},
    {12, 16384, 16, 112, 8192},
    {13, 32768, 16, 240, 16384},
    {14, 65536, 32, 480, 32768},
    {15, 65536, 8, 56, 65536},
    {16, 131072, 8, 56, 131072},
    {17, 262144, 8, 56, 262144},
    {18, 524288, 8, 56, 524288},
    {19, 1048576, 8, 56, 1048576},
    {20, 2097152, 8, 56, 2097152},
};

TEST(FFTTable, MatchesAPlainRebuildBitForBitAtEverySize) {
    for (const Sizes& size : sizes) {
        const int log2Size = size.log2n - 1;
        SCOPED_TRACE(log2Size);
        const ComplexTable expected = referenceFftTable(log2Size);
        ASSERT_EQ(expected.twiddles.size() * sizeof(float), size.fftTwiddleBytes);
        ASSERT_EQ(expected.reversal.size(), size.selfReversedWords + size.pairWords);

        const FFTTable table = fft_table(log2Size);
        const ComplexTable actual = flatten(table);
        EXPECT_EQ(table.log2Size, log2Size);
        const bool medium = log2Size >= firstMediumLog2 && log2Size < firstLargeLog2;
        // Entry 0 of the per-level lists is not part of any level.
        EXPECT_TRUE(sameBits(actual.twiddles, expected.twiddles, medium ? 2 : 0));
        EXPECT_TRUE(sameBits(actual.reversal, expected.reversal));
        EXPECT_EQ(std::ranges::count_if(table.reversal.pairs, [](auto pair) { return pair.a == pair.b; }),
                  size.selfReversedWords);
        if (!expected.reversal.empty()) {
            EXPECT_EQ(table.reversal.quarter, 1 << ((medium ? log2Size : log2TileSize) - 2));
        }
    }
}

// Below 16 points the table is a single vector or none, so its n/4 entries are read lane by lane.
TEST(RfftTable, MatchesAPlainRebuildBitForBitAtEverySize) {
    for (const Sizes& size : sizes) {
        SCOPED_TRACE(size.log2n);
        const std::vector<float> expected = referenceRfftTable(size.log2n);
        ASSERT_EQ(expected.size() * sizeof(float), size.rfftTwiddleBytes);

        const Vec<Complex4> table = rfft_table(size.log2n);
        const auto count = static_cast<int>(size.rfftTwiddleBytes / sizeof(Complex));
        EXPECT_EQ(table.size(), static_cast<std::size_t>(count + 3) / 4);
        EXPECT_TRUE(sameBits(size.log2n >= 4 ? floatsOf(table) : entriesOf(table, count), expected));
    }
}

} // namespace
} // namespace zarvo
