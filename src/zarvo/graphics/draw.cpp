/*
 * Draws rectangles, slopes, sectors and discs by blending one colour into the pixels they cover.
 * Rectangles go through `blendBox`, which works in quads; round shapes go pixel by pixel through
 * `blendRoundShape`, which asks a function for the coverage at each offset from the centre.
 * Coverage times alpha becomes an integer weight as wide as the format's channels. Shapes are
 * clipped to the image first, so coordinates may lie outside it.
 */
#include "zarvo/graphics/draw.h"

#include "zarvo/core/math.h"
#include "zarvo/graphics/quad.h"

#include <cmath>
#include <numbers>

namespace zarvo {

namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// Truncates, and puts what an `int` cannot hold (NaN too) far outside any image.
int toPixel(float coordinate) {
    constexpr float farAway = 1 << 28;
    // The order of arguments matters: `std::max` returns its first one when the comparison fails,
    // so NaN becomes `-farAway`. The limit also leaves room for the small additions that callers
    // make.
    return int(std::min(std::max(-farAway, coordinate), farAway));
}

std::uint8_t weightFor(RGBA, float coverage) {
    return weight8(clamp01(coverage));
}

std::uint16_t weightFor(L16, float coverage) {
    return weight16(clamp01(coverage));
}

u32x4 blendQuad(RGBA color, u32x4 under, std::uint16_t weight) {
    const auto blendBytes = [&](int shift) {
        const u16x8 top = u16x8(splat<u32x4>(toLane(color))) >> shift & 0xFF;
        // The two weights add up to 255, so the sum is at most 255 * 255 = 65025 and fits the
        // lane. Blending 200 over 100 with weight 128 gives 25600 + 12700 = 38300, and 150 after
        // the division.
        const u16x8 sum = top * weight + (u16x8(under) >> shift & 0xFF) * std::uint16_t(255 - weight);
        return multiplyHigh(sum, splat<u16x8>(32897)) >> 7 << shift; // divideBy255, in 16-bit lanes
    };
    return u32x4(blendBytes(0) | blendBytes(8));
}

u32x4 blendQuad(L16 color, u32x4 under, std::uint32_t weight) {
    // At most 65535 * 65535, which just fits an unsigned 32-bit lane.
    return divideBy65535(color.l * weight + under * (65535 - weight));
}

template <class Pixel>
void blendBox(ImageRef<Pixel> image, Box box, Pixel color, float coverage) {
    const auto weight = weightFor(color, coverage);
    const ImageRef<Pixel> area = image.crop(box.intersection(image.bounds()));
    if (weight == 0)
        return;
    // Full weight leaves nothing of the old pixels, so they need not be read.
    if (weight == weightFor(color, 1))
        return area.fill(color);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; x += quadWidth)
            storeQuad(area.row(y), x, blendQuad(color, loadQuad(area.row(y), x), weight));
}

Box boxBetween(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

/// The pixels along one axis in which an interval starts and ends, and how much of each it covers.
struct Ends {
    int first, last;
    float firstCoverage, lastCoverage;

    Ends(float a, float b) {
        // From 2.25 to 5.5, the first pixel is 2 with coverage 0.75 and the last is 5 with 0.5. An
        // end on a whole number gives the last pixel coverage 0, which `blendBox` skips.
        const auto [low, high] = std::minmax(a, b);
        first = toPixel(std::floor(low));
        last = toPixel(std::floor(high));
        firstCoverage = float(first) - low + 1;
        lastCoverage = high - float(last);
    }
};

template <class Pixel>
void fillSoftRect(ImageRef<Pixel> image, Ends x, Ends y, Pixel color, float alpha) {
    const auto blend = [&](Box box, float coverage) { blendBox(image, box, color, coverage); };
    const auto blendEdgeRow = [&](int row, float coverage) {
        blend(Box::rectangle(x.first, row, 1, 1), x.firstCoverage * alpha * coverage);
        blend({x.first + 1, row, x.last, row + 1}, coverage * alpha);
        blend(Box::rectangle(x.last, row, 1, 1), x.lastCoverage * alpha * coverage);
    };
    // Edge rows, edge columns and inside are separate boxes. When the rectangle spans at least two
    // pixels each way they do not overlap, so no pixel is blended twice.
    blendEdgeRow(y.first, y.firstCoverage);
    blend({x.first, y.first + 1, x.first + 1, y.last}, x.firstCoverage * alpha);
    blend({x.last, y.first + 1, x.last + 1, y.last}, x.lastCoverage * alpha);
    blendEdgeRow(y.last, y.lastCoverage);
    blend(boxBetween(x.first + 1, y.first + 1, x.last, y.last), alpha);
}

L16 rampColor(L16 from, L16 to, int step, int steps) {
    // Step 0 gives `from`. With 4 steps the weights of `to` are 0, 0.25, 0.5 and 0.75, so `to`
    // itself would only come one step past the end.
    return blendColor(to, from, weight16(1 / float(steps) * float(step)));
}

/// Blends `color` into the pixels within `radius` of (x, y), by `coverageAt(dx, dy)`.
template <class Pixel, class Coverage>
void blendRoundShape(ImageRef<Pixel> image, float x, float y, float radius, Pixel color,
                     Coverage coverageAt) {
    const Box around = {toPixel(x - radius), toPixel(y - radius), toPixel(x + radius) + 1,
                        toPixel(y + radius) + 1};
    const Box area = around.intersection(image.bounds());
    for (int j = area.y1; j < area.y2; ++j)
        for (int i = area.x1; i < area.x2; ++i)
            if (const float coverage = coverageAt(float(i) - x, float(j) - y); coverage > 0)
                image(i, j) = blendColor(color, image(i, j), weightFor(color, coverage));
}

float turnedOnce(float angle) {
    return float(angle + 2 * std::numbers::pi);
}

/// A range of angles, placed where the result of `atan2` or that plus a full turn can fall in it.
struct Arc {
    float start, stop;

    // A stop below the start means that the range runs through the half turn where `atan2` jumps.
    // From 3 to -3 becomes 3 to about 3.28, and an angle of -3.1 matches once a turn is added, as
    // 3.18.
    Arc(float from, float to) : start(from), stop(from > to ? turnedOnce(to) : to) {
        // `atan2` gives nothing below -pi, and `coverage` only ever adds a turn, so a range that
        // begins lower is moved up.
        if (start < -pi || stop < -pi) {
            start = turnedOnce(start);
            stop = turnedOnce(stop);
        }
    }

    bool contains(float angle) const { return angle >= start && angle <= stop; }

    /// Fades in over `pixelAngle` at either end.
    float coverage(float angle, float pixelAngle) const {
        if (!contains(angle))
            angle = turnedOnce(angle);
        if (!contains(angle))
            return 0;
        if (angle < start + pixelAngle)
            return (angle - start) / pixelAngle;
        return stop < angle + pixelAngle ? (stop - angle) / pixelAngle : 1;
    }
};

} // namespace

void fillRectFloat(ImageRef<L16> image, int x1, int y1, int x2, int y2, L16 color, float alpha) {
    blendBox(image, boxBetween(x1, y1, x2, y2), color, alpha);
}

void aaFillRectFloat(ImageRef<RGBA> image, float x1, float y1, float x2, float y2, RGBA color, float alpha) {
    fillSoftRect(image, {x1, x2}, {y1, y2}, color, alpha);
}

void aaFillRectFloat(ImageRef<L16> image, float x1, float y1, float x2, float y2, L16 color, float alpha) {
    fillSoftRect(image, {x1, x2}, {y1, y2}, color, alpha);
}

void verticalSlope(ImageRef<L16> image, Box rect, L16 top, L16 bottom) {
    const Box area = rect.intersection(image.bounds());
    // The step counts from the unclipped rectangle, so clipping does not shift the ramp.
    for (int y = area.y1; y < area.y2; ++y)
        image.crop({area.x1, y, area.x2, y + 1}).fill(rampColor(top, bottom, y - rect.y1, rect.height()));
}

void horizontalSlope(ImageRef<L16> image, Box rect, L16 left, L16 right) {
    const Box area = rect.intersection(image.bounds());
    for (int x = area.x1; x < area.x2; ++x)
        image.crop({x, area.y1, x + 1, area.y2}).fill(rampColor(left, right, x - rect.x1, rect.width()));
}

void aaFillSector(ImageRef<RGBA> image, float x, float y, float rMin, float rMax, float angleStart,
                  float angleStop, RGBA color) {
    // Equal angles mean an empty sector, not a full circle.
    if (angleStart == angleStop)
        return;
    const Arc arc(angleStart, angleStop);
    blendRoundShape(image, x, y, rMax, color, [&](float dx, float dy) {
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance < rMin || distance >= rMax)
            return 0.0f;
        // Fades over one pixel at each rim: with radii 10 and 20, a distance of 19.25 gives 0.75,
        // 10.5 gives 0.5 and 15 gives 1. One pixel at this distance spans an angle of 1 /
        // `distance`, which sets the fade at the straight sides.
        const float radial = rMax < distance + 1 ? rMax - distance : std::min(distance - rMin, 1.0f);
        return radial * arc.coverage(std::atan2(dy, dx), 1 / distance);
    });
}

void aaSoftDisc(ImageRef<L16> image, float x, float y, float rMin, float rMax, L16 color, float alpha,
                float curvature) {
    const float inner = rMin * rMin, outer = rMax * rMax;
    blendRoundShape(image, x, y, rMax, color, [&](float dx, float dy) {
        const float squared = dx * dx + dy * dy;
        if (squared < inner)
            return alpha;
        if (squared >= outer)
            return 0.0f;
        // The two returns above leave only `outer` > `inner` here, so the divisor is not zero. The
        // falloff follows the squared distance: with radii 0 and 10, a distance of 5 gives 0.25,
        // thus 0.75 of `alpha` at curvature 1 and 0.9375 at curvature 2.
        const float across = (squared - inner) / (outer - inner);
        return (1 - (curvature == 1 ? across : std::pow(across, curvature))) * alpha;
    });
}

} // namespace zarvo
