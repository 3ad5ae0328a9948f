#include "zarvo/fft/twiddles.h"

#include <cmath>
#include <numbers>

namespace zarvo {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

Complex rotation(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

/// Grows `seed` into `count` entries: while there are h of them, each e becomes the pair
/// (e, e * rotation(angle(h))).
template <class Angle>
Vec<Complex> doublingList(int count, Complex seed, Angle angle) {
    Vec<Complex> list(0, fftTableAlignment);
    list.assign(count, seed);
    for (int h = 1; h < count; h *= 2) {
        const Complex step = rotation(angle(static_cast<float>(h)));
        for (int i = h - 1; i >= 0; --i) {
            list[2 * i + 1] = list[i] * step;
            list[2 * i] = list[i];
        }
    }
    return list;
}

/// exp(-i pi j / count) in the bit-reversed order of j.
Vec<Complex> bitReversedList(int count) {
    return doublingList(count, {1, 0}, [count](float h) { return -pi * h / static_cast<float>(count); });
}

/// exp(-i pi j / count) in the order of j.
Vec<Complex> naturalList(int count) {
    return doublingList(count, {1, 0}, [](float h) { return -pi / (2 * h); });
}

Vec<Complex4> inFours(Vec<Complex> list) {
    while (list.size() % 4 != 0)
        list.pushBack({});
    Vec<Complex4> vectors(list.size() / 4, fftTableAlignment);
    for (std::size_t i = 0; i < vectors.size(); ++i)
        vectors[i] = loadComplex(&list[4 * i]);
    return vectors;
}

Vec<Complex> perLevelLists(int levels) {
    Vec<Complex> table(0, fftTableAlignment);
    table.reserve(std::size_t{1} << levels);
    table.pushBack({}); // so that level s starts at index 2^s
    for (int level = 0; level + 1 < levels; level += 2) {
        const Vec<Complex> squares = bitReversedList(1 << level);
        const Vec<Complex> roots = bitReversedList(2 << level);
        for (std::size_t j = 0; j < squares.size(); ++j)
            for (const Complex power : {roots[2 * j], squares[j], roots[2 * j] * squares[j]})
                table.pushBack(power);
    }
    if (levels % 2 != 0)
        table.append(bitReversedList(1 << (levels - 1)));
    return table;
}

} // namespace

FFTTable fft_table(int log2Size) {
    const int size = 1 << log2Size;
    FFTTable table;
    table.log2Size = log2Size;
    if (log2Size >= firstMediumLog2 && log2Size < firstLargeLog2) {
        table.twiddles = perLevelLists(log2Size - 2);
        table.lastLevels[0] = inFours(naturalList(size / 4));
        table.lastLevels[1] = inFours(naturalList(size / 2));
        table.reversal = BitReversalTable(log2Size);
    } else {
        table.twiddles = bitReversedList(size / 2);
        if (log2Size >= firstLargeLog2)
            table.reversal = BitReversalTable(log2TileSize);
    }
    return table;
}

Vec<Complex4> rfft_table(int log2n) {
    // Grown backwards from W^(n/4), the quarter turn.
    Vec<Complex> list =
        doublingList((1 << log2n) / 4, rotation(-pi / 2), [](float h) { return pi / (4 * h); });
    std::reverse(list.begin(), list.end());
    return inFours(std::move(list));
}

} // namespace zarvo
