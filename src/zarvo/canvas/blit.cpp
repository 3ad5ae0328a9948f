/*
 * Paints a row of pixels from its coverage, in a plain colour or in a linear, elliptical or
 * angular gradient. Draining the coverage yields runs of one even value and groups of four pixels
 * with a value each, and both kinds are blended over the pixels already there. The gradient
 * constructors turn their points into axes scaled to the lookup table, so that blitting gets a
 * table position straight from pixel coordinates.
 */
#include "zarvo/canvas/blit.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zarvo {
namespace {

// Coverage within one 8-bit level of nothing, or of everything, needs no blending.
constexpr std::uint16_t faintestCoverage = 256;
constexpr std::uint16_t solidCoverage = 65281;

// Floors under the divisors of a gradient whose points coincide.
constexpr float leastLinearSquaredLength = 0.1f;
constexpr float leastEllipticalSquaredRadius = 1;
constexpr float leastAngularDeterminant = 0.1f;
constexpr float leastAngularDistance = 0.001f;

/// Blends two pixels, given the coverage of each in all four of its lanes.
u16x8 blendPair(u16x8 color, u16x8 destination, u16x8 coverage) {
    // Colours carry straight alpha, so opacity is coverage times alpha. The shift lifts alpha to
    // 16 bits: 255 becomes 65280, which with coverage 65535 gives opacity 65279, and white over
    // black ends at 254.
    const u16x8 opacity = multiplyHigh(coverage, spreadAlpha(color) << 8);
    return multiplyHigh(color, opacity) + destination - multiplyHigh(destination, opacity);
}

u8x16 blendGroup(u8x16 colors, u8x16 destination, u32x4 coverages) {
    // Each coverage must fit in 16 bits. Copied into both halves of its lane, then interleaved
    // with itself, it fills the four channel lanes of its pixel.
    const u32x4 doubled = coverages | coverages << 16;
    const u16x8 left =
        blendPair(widenLow(colors), widenLow(destination), u16x8(interleaveLow(doubled, doubled)));
    const u16x8 right =
        blendPair(widenHigh(colors), widenHigh(destination), u16x8(interleaveHigh(doubled, doubled)));
    return narrowSaturating(i16x8(left), i16x8(right));
}

/// The four colours at `positions`. Whatever lies outside the table, NaN included, takes an end colour.
u8x16 lookUp(std::span<const RGBA> lookup, f32x4 positions) {
    // Clamping comes before the conversion, since a float beyond the integer range has no defined
    // result there.
    const auto index = convertLanes<i32x4>(clampLanes(positions, 0, float(lookup.size() - 1)));
    const auto entry = [&](int lane) {
        return std::bit_cast<std::uint32_t>(lookup[std::size_t(index[lane])]);
    };
    return u8x16(u32x4{entry(0), entry(1), entry(2), entry(3)});
}

/// When a run of even coverage is left out, and when it may take its colours unblended.
struct RunShortcuts {
    std::uint16_t skipBelow = 1;
    // Fit only for tables without translucent colours, because the destination is then
    // overwritten.
    bool opaque = false;
};

/// Paints a row with the colours that `positionAt(x, y)` picks from `lookup`, four at a time.
template <class PositionAt>
void blitGradient(const BlitRow& row, std::span<const RGBA> lookup, RunShortcuts shortcuts,
                  PositionAt positionAt) {
    // Here x counts from the start of row.pixels, and row.x moves it to where the gradient's
    // points lie.
    const auto colorsAt = [&](int x) { return lookUp(lookup, positionAt(row.x + x, row.y)); };
    const auto paintGroup = [&](int x, u32x4 coverages) {
        updateGroup(row.pixels, x, [&](u8x16 group) { return blendGroup(colorsAt(x), group, coverages); });
    };
    const auto paintRun = [&](int x1, int x2, std::uint16_t coverage) {
        if (coverage < shortcuts.skipBelow)
            return;
        for (int x = x1; x < x2; x += groupWidth) {
            if (shortcuts.opaque && coverage >= solidCoverage)
                updateGroup(row.pixels, x, [&](u8x16) { return colorsAt(x); });
            else
                paintGroup(x, splat<u32x4>(coverage));
        }
    };
    row.coverage.drain(row.rule, paintRun, paintGroup);
}

/// The angle of (a, b) in turns, from a cubic that is good to a third of a degree.
f32x4 turnsOf(f32x4 a, f32x4 b) {
    const f32x4 across = maxLanes(a, -a);
    const f32x4 down = maxLanes(b, -b);
    // Runs from 1 on the a axis through 0 on the diagonal to -1 on the b axis. At the centre the
    // floor makes it 0 instead of NaN.
    const f32x4 r = (across - down) / maxLanes(across + down, splat<f32x4>(leastAngularDistance));
    const f32x4 inQuadrant = 0.125f - 0.15476136f * r + 0.03054949f * r * r * r;
    // Unfolds the first quadrant into the full turn: (-1, -1) has r = 0, so 0.125 becomes 0.375
    // here and 0.625 below.
    const f32x4 inHalf = a < 0 ? 0.5f - inQuadrant : inQuadrant;
    return b < 0 ? 1 - inHalf : inHalf;
}

} // namespace

ColorBlit::ColorBlit(RGBA color)
    : color_(color), group_(u8x16(splat<u32x4>(std::bit_cast<std::uint32_t>(color)))) {}

void ColorBlit::blit(const BlitRow& row) const {
    row.coverage.drain(
        row.rule,
        [&](int x1, int x2, std::uint16_t coverage) {
            paintRun(row.pixels.subspan(std::size_t(x1), std::size_t(x2 - x1)), coverage);
        },
        [&](int x, u32x4 coverages) {
            updateGroup(row.pixels, x, [&](u8x16 group) { return blendGroup(group_, group, coverages); });
        });
}

void ColorBlit::paintRun(std::span<RGBA> pixels, std::uint16_t coverage) const {
    // So little coverage adds no colour, yet blending would still darken: a channel of 200 would
    // drop to 199.
    if (coverage < faintestCoverage)
        return;
    // Blending at full coverage would leave white at 254, so an opaque colour is stored as it is.
    const bool solid = color_.a == 255 && coverage >= solidCoverage;
    const auto opacity = splat<u16x8>(std::uint16_t(coverage * color_.a >> 8));
    const auto blend = [opacity](u16x8 color, u16x8 destination) {
        return multiplyHigh(destination, 65535 - opacity) + multiplyHigh(color, opacity);
    };
    for (int x = 0; x < std::ssize(pixels); x += groupWidth)
        updateGroup(pixels, x, [&](u8x16 group) { return solid ? group_ : mixWide(group_, group, blend); });
}

f32x4 GradientAxis::operator()(int x, int y) const {
    const f32x4 columns = float(x) + f32x4{0, 1, 2, 3};
    return (columns - origin.x) * perPixel.x + (float(y) - origin.y) * perPixel.y;
}

LinearBlit::LinearBlit(CanvasGradient& gradient) : lookup_(gradient.gradient.getLookup()) {
    const Point direction = gradient.p1 - gradient.p0;
    const float squaredLength = std::max(direction.squaredLength(), leastLinearSquaredLength);
    // Projects onto the direction, scaled so that p0 gives 0 and p1 the table's length. From (0,
    // 0) to (100, 0) with 256 entries, a step in x adds 2.56, and x = 50 reads entry 128.
    along_ = {gradient.p0, direction * (float(lookup_.size()) / squaredLength)};
}

void LinearBlit::blit(const BlitRow& row) const {
    blitGradient(row, lookup_, {}, along_);
}

EllipticalBlit::EllipticalBlit(CanvasGradient& gradient) : lookup_(gradient.gradient.getLookup()) {
    const Point radius = gradient.p1 - gradient.p0;
    const float squaredRadius = std::max(radius.squaredLength(), leastEllipticalSquaredRadius);
    const auto entries = float(lookup_.size());
    u_ = {gradient.p0, radius * (entries / squaredRadius)};
    // The perpendicular is as long as the first radius, so one root cancels that length and r2
    // becomes the radius across. Both axes reach the table's length at the rim.
    v_ = {gradient.p0, radius.perpendicular() * (entries / (std::sqrt(squaredRadius) * gradient.r2))};
}

void EllipticalBlit::blit(const BlitRow& row) const {
    blitGradient(row, lookup_, {}, [this](int x, int y) {
        const f32x4 u = u_(x, y), v = v_(x, y);
        return sqrtLanes(u * u + v * v);
    });
}

AngularBlit::AngularBlit(CanvasGradient& gradient)
    : lookup_(gradient.gradient.getLookup()), opaque_(gradient.gradient.isOpaque()) {
    const Point zero = gradient.p1 - gradient.p0;
    const Point quarter = gradient.p2 - gradient.p0;
    float determinant = quarter.cross(zero);
    // Nearly parallel arms keep their sign, and with it the direction of the sweep.
    if (std::abs(determinant) < leastAngularDeterminant)
        determinant = determinant < 0 ? -leastAngularDeterminant : leastAngularDeterminant;
    // Solves offset = a * zero + b * quarter, so the angle is 0 towards p1 and a quarter turn
    // towards p2, even when the arms are skewed or differ in length.
    a_ = {gradient.p0, quarter.perpendicular() * (1 / determinant)};
    b_ = {gradient.p0, zero.perpendicular() * (-1 / determinant)};
}

void AngularBlit::blit(const BlitRow& row) const {
    blitGradient(row, lookup_, {faintestCoverage, opaque_},
                 [this](int x, int y) { return turnsOf(a_(x, y), b_(x, y)) * float(lookup_.size()); });
}

} // namespace zarvo
