#pragma once

// The canvas works on groups of four pixels, one vector of bytes.

#include <algorithm>
#include <cstring>
#include <span>

#include "zarvo/core/lanes.h"
#include "zarvo/graphics/pixels.h"

namespace zarvo {

inline constexpr int groupWidth = 4;

/// Replaces the group that starts at column `x` of `row` by `update(group)`.
/// A group that overhangs the row is cut short: the pixels beyond may be another thread's.
template <class Update>
[[gnu::always_inline]] inline void updateGroup(std::span<RGBA> row, int x, Update update) {
    const std::span<RGBA> rest = row.subspan(std::size_t(x));
    if (rest.size() >= groupWidth) [[likely]]
        return storeLanes(rest.data(), update(loadLanes<u8x16>(rest.data())));
    u8x16 group{};
    std::memcpy(&group, rest.data(), rest.size_bytes());
    group = update(group);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&group), rest.size_bytes(),
                reinterpret_cast<std::uint8_t*>(rest.data()));
}

/// Applies `formula` to a group's halves, two pixels each in 16-bit lanes, and clamps the result to bytes.
template <class Formula>
[[gnu::always_inline]] inline u8x16 mixWide(u8x16 source, u8x16 destination, Formula formula) {
    return narrowSaturating(i16x8(formula(widenLow(source), widenLow(destination))),
                            i16x8(formula(widenHigh(source), widenHigh(destination))));
}

/// The alpha of each of two pixels, in all four of its lanes.
inline u16x8 spreadAlpha(u16x8 pixels) {
    return __builtin_shufflevector(pixels, pixels, 3, 3, 3, 3, 7, 7, 7, 7);
}

} // namespace zarvo
