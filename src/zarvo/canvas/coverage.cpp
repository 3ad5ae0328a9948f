/*
 * Stores a row's coverage changes and finds the groups that hold any, so that draining can skip
 * even stretches.
 */
#include "zarvo/canvas/coverage.h"

#include <algorithm>
#include <bit>

namespace zarvo {

void CoverageRow::initialise(int width) {
    width_ = width;
    // The spare group takes edges on the right border and lets the last group be loaded whole:
    // width 10 needs cells 8 to 11, and 10 to 13 when clearing.
    cells_.assign(std::size_t(width) + groupWidth, 0);
    dirtyMask_.assign(std::size_t(width / groupWidth / groupsPerWord) + 1, 0);
}

void CoverageRow::markDirty(int first, int last) {
    for (int group = first / groupWidth; group <= last / groupWidth; ++group)
        dirtyMask_[std::size_t(group / groupsPerWord)] |= std::uint64_t(1) << (group % groupsPerWord);
}

int CoverageRow::nextDirtyColumn(int x) const {
    for (int group = x / groupWidth; group * groupWidth < width_;
         group += groupsPerWord - group % groupsPerWord) {
        // The shift drops the groups before `group`.
        if (const auto bits = dirtyMask_[std::size_t(group / groupsPerWord)] >> (group % groupsPerWord))
            return std::min((group + std::countr_zero(bits)) * groupWidth, width_);
    }
    return width_;
}

void CoverageRow::clearMarks() {
    std::ranges::fill(dirtyMask_, 0);
    takeGroup(width_); // edges on the right border spill into cells that no pixel reads
}

} // namespace zarvo
