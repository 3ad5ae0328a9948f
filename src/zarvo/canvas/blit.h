#pragma once

#include <span>

#include "zarvo/canvas/coverage.h"
#include "zarvo/canvas/gradient.h"

namespace zarvo {

/// One row of a fill, ready to be painted.
struct BlitRow {
    std::span<RGBA> pixels; ///< The part of the row inside the clip box.
    int x, y;               ///< Where `pixels` starts in the target.
    CoverageRow& coverage;
    FillRule rule;
};

/// What a path is painted with. Made for one fill.
class Blitter {
public:
    /// Blends into `row.pixels`, and nothing beside them, and empties `row.coverage`.
    virtual void blit(const BlitRow& row) const = 0;

protected:
    ~Blitter() = default;
};

class ColorBlit final : public Blitter {
public:
    explicit ColorBlit(RGBA color);
    void blit(const BlitRow& row) const override;

private:
    void paintRun(std::span<RGBA> pixels, std::uint16_t coverage) const;

    RGBA color_;
    u8x16 group_;
};

/// A coordinate that changes evenly across the target. Pixels are sampled at their index.
struct GradientAxis {
    Point origin, perPixel;

    /// The coordinate of four pixels, from (x, y) to the right.
    f32x4 operator()(int x, int y) const;
};

class LinearBlit final : public Blitter {
public:
    explicit LinearBlit(CanvasGradient& gradient);
    void blit(const BlitRow& row) const override;

private:
    std::span<const RGBA> lookup_;
    GradientAxis along_; // in lookup entries
};

class EllipticalBlit final : public Blitter {
public:
    explicit EllipticalBlit(CanvasGradient& gradient);
    void blit(const BlitRow& row) const override;

private:
    std::span<const RGBA> lookup_;
    GradientAxis u_, v_; // along the two radii, in lookup entries
};

class AngularBlit final : public Blitter {
public:
    explicit AngularBlit(CanvasGradient& gradient);
    void blit(const BlitRow& row) const override;

private:
    std::span<const RGBA> lookup_;
    bool opaque_;
    GradientAxis a_, b_; // towards angle zero and towards the quarter turn
};

} // namespace zarvo
