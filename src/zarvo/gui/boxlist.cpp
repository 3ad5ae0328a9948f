#include "zarvo/gui/boxlist.h"

namespace zarvo {
namespace {

constexpr std::size_t maxPiecesOfABox = 4;

void appendPiecesOutside(Box box, Box cut, Vec<Box>& boxes) {
    const Box hole = box.intersection(cut);
    const Box pieces[maxPiecesOfABox] = {{box.x1, box.y1, box.x2, hole.y1},
                                         {box.x1, hole.y1, hole.x1, hole.y2},
                                         {hole.x2, hole.y1, box.x2, hole.y2},
                                         {box.x1, hole.y2, box.x2, box.y2}};
    for (const Box piece : pieces)
        if (!piece.empty())
            boxes.pushBack(piece);
}

/// Looks from `first` on for a box that overlaps `box`, and removes on the way those that lie within it.
const Box* findOverlap(Box box, Vec<Box>& boxes, std::size_t first) {
    for (std::size_t i = first; i < boxes.size();) {
        if (!box.intersects(boxes[i]))
            ++i;
        else if (box.contains(boxes[i]))
            boxes.removeAndReplaceByLast(i);
        else
            return &boxes[i];
    }
    return nullptr;
}

} // namespace

DirtyRectList::DirtyRectList() {
    rectangles_.reserve(capacity);
}

void DirtyRectList::addRect(Box rect) {
    if (rect.empty())
        return;

    const ScopedLock lock(mutex_);
    for (std::size_t i = 0; i < rectangles_.size();) {
        const Box listed = rectangles_[i];
        if (listed.contains(rect))
            return;
        if (!hasRoomToSplit())
            return collapseAround(rect);
        if (listed.intersects(rect)) {
            rectangles_.removeAndReplaceByLast(i);
            appendPiecesOutside(listed, rect, rectangles_);
        } else {
            ++i;
        }
    }
    rectangles_.pushBack(rect);
}

void DirtyRectList::pullAllRectangles(Vec<Box>& destination) {
    const ScopedLock lock(mutex_);
    destination.append(rectangles_);
    rectangles_.clear();
}

bool DirtyRectList::hasRoomToSplit() const {
    return rectangles_.size() + maxPiecesOfABox <= capacity;
}

void DirtyRectList::collapseAround(Box rect) {
    const Box all = boundingBox(rectangles_).expand(rect);
    rectangles_.clear();
    rectangles_.pushBack(all);
}

void removeOverlappingAreas(Vec<Box>& boxes, Vec<Box>& filtered) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box box = boxes[i];
        if (box.empty())
            continue;
        if (const Box* other = findOverlap(box, boxes, i + 1))
            appendPiecesOutside(box, *other, boxes);
        else
            filtered.pushBack(box);
    }
}

void tileAreas(std::span<const Box> areas, int tileWidth, int tileHeight, Vec<Box>& tiles) {
    for (const Box area : areas)
        for (int y = area.y1; y < area.y2; y += tileHeight)
            for (int x = area.x1; x < area.x2; x += tileWidth)
                tiles.pushBack(Box::rectangle(x, y, tileWidth, tileHeight).intersection(area));
}

Box boundingBox(std::span<const Box> boxes) {
    Box all;
    for (const Box box : boxes)
        if (!box.empty())
            all = all.expand(box);
    return all;
}

} // namespace zarvo
