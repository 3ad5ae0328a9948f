#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "zarvo/canvas/pixelgroup.h"

namespace zarvo {

/// Which points are inside a path: those it winds around at all, or an odd number of times.
enum class FillRule { nonZero, evenOdd };

/// The signed area of a pixel that a path winds around once: 256 x 256 sub-pixels, counted in pairs.
inline constexpr std::int32_t fullWinding = 32768;

/// How much of each pixel in one row a path covers.
///
/// A cell holds the change in area from the pixel on its left, so only the cells that an edge passes
/// through are not zero. One dirty bit for each group of four lets `drain` leap over all the others.
class CoverageRow {
public:
    /// Empties the row. Columns run from 0 to `width`, both included.
    void initialise(int width);

    /// Adds to the area of `column` and of every pixel right of it.
    void add(int column, std::int64_t area) { cells_[std::size_t(column)] += std::uint32_t(area); }

    /// Announces additions to columns `first` to `last` and to the one after.
    void markDirty(int first, int last);

    /// Empties the row from left to right, reporting coverage as 0..65535 under `rule`:
    /// `paintRun(x1, x2, coverage)` for whole groups that are covered evenly, and
    /// `paintGroup(x, coverages)` for the four pixels of any other group.
    template <class PaintRun, class PaintGroup>
    void drain(FillRule rule, PaintRun paintRun, PaintGroup paintGroup);

private:
    static constexpr int groupsPerWord = 64;

    static std::uint16_t coverageOfRun(std::uint32_t area, FillRule rule);
    static u32x4 coverageOfPixels(u32x4 areas, FillRule rule);
    static u32x4 runningSum(u32x4 cells);

    /// The first column at or after `x` that starts a dirty group, or the width.
    int nextDirtyColumn(int x) const;
    u32x4 takeGroup(int x);
    void clearMarks();

    int width_ = 0;
    std::vector<std::uint32_t> cells_; // signed areas, kept unsigned so that they may wrap
    std::vector<std::uint64_t> dirtyMask_;
};

template <class PaintRun, class PaintGroup>
void CoverageRow::drain(FillRule rule, PaintRun paintRun, PaintGroup paintGroup) {
    std::uint32_t area = 0;
    for (int x = 0; x < width_;) {
        const int runEnd = nextDirtyColumn(x);
        if (runEnd > x)
            paintRun(x, runEnd, coverageOfRun(area, rule));
        for (x = runEnd; x < width_; x += groupWidth) {
            const u32x4 cells = takeGroup(x);
            if (x > runEnd && !anyLane(cells))
                break;
            const u32x4 areas = area + runningSum(cells);
            paintGroup(x, coverageOfPixels(areas, rule));
            area = areas[groupWidth - 1];
        }
    }
    clearMarks();
}

inline u32x4 CoverageRow::takeGroup(int x) {
    const auto cells = loadLanes<u32x4>(&cells_[std::size_t(x)]);
    storeLanes(&cells_[std::size_t(x)], u32x4{});
    return cells;
}

inline u32x4 CoverageRow::runningSum(u32x4 cells) {
    cells += __builtin_shufflevector(u32x4{}, cells, 3, 4, 5, 6);
    return cells + __builtin_shufflevector(u32x4{}, cells, 2, 3, 4, 5);
}

inline u32x4 CoverageRow::coverageOfPixels(u32x4 areas, FillRule rule) {
    if (rule == FillRule::evenOdd) {
        const i32x4 withinTwoWindings = i32x4(areas << 16) >> 16;
        return u32x4(withinTwoWindings < 0 ? ~withinTwoWindings : withinTwoWindings) * 2;
    }
    return minLanes(i32x4(areas) < 0 ? -areas : areas, splat<u32x4>(fullWinding - 1)) * 2;
}

inline std::uint16_t CoverageRow::coverageOfRun(std::uint32_t area, FillRule rule) {
    if (rule == FillRule::nonZero && std::abs(std::int64_t(std::int32_t(area))) >= fullWinding)
        return 65535;
    return std::uint16_t(coverageOfPixels(splat<u32x4>(area), rule)[0]);
}

} // namespace zarvo
