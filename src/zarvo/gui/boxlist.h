#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/core/vec.h"
#include "zarvo/math/box.h"

#include <span>

namespace zarvo {

/// The areas that wait to be redrawn, kept disjoint so that no pixel is drawn twice.
/// Any thread. Adding never allocates, and the lock is held for the list alone, never for a draw.
class DirtyRectList {
public:
    /// A list that would outgrow this many boxes turns into the one box around them all.
    static constexpr std::size_t capacity = 512;

    DirtyRectList();

    void addRect(Box rect);

    /// Moves every box to the end of `destination`.
    void pullAllRectangles(Vec<Box>& destination);

private:
    bool hasRoomToSplit() const;
    void collapseAround(Box rect);

    UncheckedMutex mutex_;
    Vec<Box> rectangles_;
};

/// Appends to `filtered` disjoint boxes that cover exactly what `boxes` cover.
/// `boxes` serves as the work list: it covers the same pixels afterwards, but with other boxes.
void removeOverlappingAreas(Vec<Box>& boxes, Vec<Box>& filtered);

/// Appends every area to `tiles`, cut row by row into pieces of at most the given size.
void tileAreas(std::span<const Box> areas, int tileWidth, int tileHeight, Vec<Box>& tiles);

/// The smallest box around all of `boxes`.
Box boundingBox(std::span<const Box> boxes);

} // namespace zarvo
