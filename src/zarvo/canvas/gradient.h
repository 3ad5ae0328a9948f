#pragma once

#include <span>
#include <vector>

#include "colors/types.h"
#include "zarvo/canvas/transform.h"
#include "zarvo/graphics/pixels.h"

namespace zarvo {

/// Colour stops along 0..1, and the table of colours between them that the blitters index.
class Gradient {
public:
    /// `position` is clamped to 0..1. Two stops at one position make a hard edge.
    void addStop(float position, RGBA color);

    /// Removes the stops and keeps the memory.
    void reset();

    int length() const { return int(stops_.size()); }
    bool hasChanged() const { return changed_; }
    bool isOpaque() const { return opaque_; }

    /// 32 to 1024 colours: about one for each level that the steepest channel would pass through.
    /// Transparent without stops. Valid until the stops change.
    std::span<const RGBA> getLookup();
    int lutLength() { return int(getLookup().size()); }

private:
    struct Stop {
        float position;
        RGBA color;
    };

    std::size_t neededLookupLength() const;
    void initLookup();

    std::vector<Stop> stops_; // by position, then by order of arrival
    std::vector<RGBA> lookup_;
    bool changed_ = true;
    bool opaque_ = true;
};

/// A gradient laid out in the pixels of a canvas's target.
struct CanvasGradient {
    enum class Kind {
        linear = 0,     ///< From `p0` to `p1`; the end colours extend beyond them.
        elliptical = 2, ///< Outwards from `p0`. One radius ends at `p1`, the other is `r2` long.
        angular = 3,    ///< Once around `p0`, starting towards `p1`; a quarter turn lies towards `p2`.
    };

    Kind kind = Kind::linear;
    Point p0, p1, p2;
    float r2 = 0;
    Gradient gradient;

    void addColorStop(float position, RGBA color) { gradient.addStop(position, color); }
    void addColorStop(float position, const colors::Color& color);
};

} // namespace zarvo
