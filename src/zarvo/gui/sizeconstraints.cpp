/*
 * Turns a wanted size or the room at hand into a size that the editor may take. A factory fixes
 * the kind of rule and fills just the fields which that kind reads, and the queries then switch on
 * the kind. Scales are picked by giving each a cost and taking the cheapest, after which the
 * default size is multiplied and rounded.
 */
#include "zarvo/gui/sizeconstraints.h"

#include "zarvo/core/log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarvo {
namespace {

// Infinite, so that a scale that fits wins over one that does not, whatever room it leaves.
constexpr double unfit = std::numeric_limits<double>::infinity();

/// The scale that costs least: the earliest on a tie, and so the first when all are unfit.
template <class Cost>
float cheapest(std::span<const float> scales, Cost cost) {
    // The result is dereferenced at once, so the list must not be empty; Scales::assign sees to
    // that.
    return *std::ranges::min_element(scales, {}, cost);
}

float nearest(std::span<const float> scales, float wanted) {
    return cheapest(scales, [=](float scale) { return std::abs(scale - wanted); });
}

// Works on one axis. With a default of 100, a room of 150 and scales of 1, 1.5 and 2, the limit is
// 1.505 and 1.5 costs least.
float largestWithin(std::span<const float> scales, int room, int defaultLength) {
    // The half pixel matches the rounding in scaled: 1.504 times 100 rounds to 150 and so still
    // fits a room of 150.
    const float limit = (float(room) + 0.5f) / float(defaultLength);
    return cheapest(scales, [=](float scale) { return scale <= limit ? limit - scale : unfit; });
}

} // namespace

// The length is checked before the copy, since the values go into an array of fixed size.
void SizeConstraints::Scales::assign(std::span<const float> scales) {
    if (scales.empty() || scales.size() > maxScales)
        fatalError("A list of scales is empty or too long");
    std::ranges::copy(scales, values.begin());
    count = scales.size();
}

SizeConstraints SizeConstraints::fixed(Size size) {
    return scaleList(size, std::array{1.0f});
}

SizeConstraints SizeConstraints::scaleRange(Size defaultSize, float minScale, float maxScale) {
    SizeConstraints constraints(Kind::scaleRange, defaultSize);
    constraints.minScale_ = minScale;
    constraints.maxScale_ = maxScale;
    return constraints;
}

SizeConstraints SizeConstraints::scaleList(Size defaultSize, std::span<const float> scales) {
    SizeConstraints constraints(Kind::scaleList, defaultSize);
    constraints.scalesX_.assign(scales);
    return constraints;
}

SizeConstraints SizeConstraints::freeBounds(Size defaultSize, Size minSize, Size maxSize) {
    SizeConstraints constraints(Kind::freeBounds, defaultSize);
    constraints.minSize_ = minSize;
    constraints.maxSize_ = maxSize;
    return constraints;
}

SizeConstraints SizeConstraints::scaleListPerAxis(Size defaultSize, std::span<const float> scalesX,
                                                  std::span<const float> scalesY) {
    SizeConstraints constraints(Kind::scaleListPerAxis, defaultSize);
    constraints.scalesX_.assign(scalesX);
    constraints.scalesY_.assign(scalesY);
    return constraints;
}

// Kinds that keep the aspect ratio use the mean of both scales. From 100 x 100, a wish for 300 x
// 200 gives 2.5; in a list of 1, 2 and 3 the last two tie, and the earlier makes it 200 x 200. The
// default size is a divisor, so neither side may be zero.
Size SizeConstraints::getNearestValidSize(Size wanted) const {
    const float scaleX = float(wanted.width) / float(defaultSize_.width);
    const float scaleY = float(wanted.height) / float(defaultSize_.height);
    const float meanScale = (scaleX + scaleY) * 0.5f;

    switch (kind_) {
    case Kind::scaleRange: return scaledWithinRange(meanScale);
    case Kind::scaleList: return scaled(nearest(scalesX_.all(), meanScale));
    case Kind::freeBounds: return withinBounds(wanted);
    case Kind::scaleListPerAxis:
        return scaled(nearest(scalesX_.all(), scaleX), nearest(scalesY_.all(), scaleY));
    }
    fatalError("Unknown kind of size constraints");
}

Size SizeConstraints::getMaxSmallerValidSize(Size room) const {
    switch (kind_) {
    case Kind::scaleRange:
        // The tighter axis decides: a default of 200 x 200 in a room of 300 x 150 gives 0.75. A
        // minimum scale of 1 would raise that to 200 x 200, which is larger than the room.
        return scaledWithinRange(std::min(float(room.width) / float(defaultSize_.width),
                                          float(room.height) / float(defaultSize_.height)));
    case Kind::scaleList: return largestListedWithin(room);
    case Kind::freeBounds: return withinBounds(room);
    case Kind::scaleListPerAxis:
        return scaled(largestWithin(scalesX_.all(), room.width, defaultSize_.width),
                      largestWithin(scalesY_.all(), room.height, defaultSize_.height));
    }
    fatalError("Unknown kind of size constraints");
}

bool SizeConstraints::isResizeable() const {
    const bool isList = kind_ == Kind::scaleList || kind_ == Kind::scaleListPerAxis;
    return !isList || scalesX_.count > 1 || scalesY_.count > 1;
}

bool SizeConstraints::isResizeableHorizontally() const {
    if (kind_ == Kind::freeBounds)
        return minSize_.width != maxSize_.width;
    return kind_ != Kind::scaleListPerAxis || scalesX_.count > 1;
}

bool SizeConstraints::isResizeableVertically() const {
    if (kind_ == Kind::freeBounds)
        return minSize_.height != maxSize_.height;
    return kind_ != Kind::scaleListPerAxis || scalesY_.count > 1;
}

// A list with a single scale answers no, and so does a size made by fixed.
bool SizeConstraints::isAspectRatioPreserved() const {
    return kind_ == Kind::scaleRange || (kind_ == Kind::scaleList && scalesX_.count > 1);
}

Size SizeConstraints::scaled(float scaleX, float scaleY) const {
    // Adding a half before the cut to int rounds to the nearest pixel: 101 at 1.5 is 151.5 and
    // becomes 152.
    return {int(float(defaultSize_.width) * scaleX + 0.5f), int(float(defaultSize_.height) * scaleY + 0.5f)};
}

Size SizeConstraints::scaledWithinRange(float scale) const {
    return scaled(std::min(maxScale_, std::max(minScale_, scale)));
}

Size SizeConstraints::withinBounds(Size size) const {
    return {std::min(maxSize_.width, std::max(minSize_.width, size.width)),
            std::min(maxSize_.height, std::max(minSize_.height, size.height))};
}

// The cost is the width left over plus the height left over. For 400 x 300 in a room of 700 x 500,
// scale 1 costs 500, 1.5 costs 150 and 2 does not fit, so the result is 600 x 450.
Size SizeConstraints::largestListedWithin(Size room) const {
    return scaled(cheapest(scalesX_.all(), [&](float scale) {
        const Size size = scaled(scale);
        const bool fits = size.width <= room.width && size.height <= room.height;
        return fits ? double(room.width - size.width) + double(room.height - size.height) : unfit;
    }));
}

} // namespace zarvo
