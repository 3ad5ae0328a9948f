/*
 * Paints a power symbol as one filled path and flips the parameter on a click. Both painting and
 * clicking read the on state from the parameter through getParamValueAsBool, so the element keeps
 * no copy that could go stale.
 */
#include "kestal/gui/powertoggle.h"

#include "zarvo/widgets/plainvalue.h"

#include <cmath>
#include <numbers>

namespace kestal {

using namespace zarvo;

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The symbol, in a square of its own units. Both strokes have round ends.
constexpr float designSize = 3750;
constexpr float centerX = 1882;
constexpr float strokeRadius = 237;
constexpr float barTop = 311.5f, barBottom = 1715.5f; ///< the centres of its ends
constexpr float ringCenterY = 2040, ringRadius = 1304.5f;
constexpr float halfOpening =
    0.592f; ///< radians from twelve o'clock to the centre of each of the ring's ends

// Angles grow clockwise because y points down: the first arc rounds the top from left to right,
// the second the bottom from right to left, and the straight sides join them.
void addBar(Canvas& canvas) {
    canvas.moveTo(centerX - strokeRadius, barTop);
    canvas.arc(centerX, barTop, strokeRadius, pi, 2 * pi);
    canvas.arc(centerX, barBottom, strokeRadius, 0, pi);
    canvas.closePath();
}

void addRing(Canvas& canvas) {
    // leftEnd is kept larger than rightEnd, about 4.12 against -0.98, so the outer arc sweeps 5.10
    // radians clockwise through the bottom and leaves the gap at the top.
    constexpr float rightEnd = -pi / 2 + halfOpening, leftEnd = 3 * pi / 2 - halfOpening;
    const auto pointAt = [](float angle, float radius) {
        return Point{centerX + radius * std::cos(angle), ringCenterY + radius * std::sin(angle)};
    };
    const Point start = pointAt(rightEnd, ringRadius + strokeRadius);
    const Point left = pointAt(leftEnd, ringRadius), right = pointAt(rightEnd, ringRadius);

    canvas.moveTo(start.x, start.y);
    canvas.arc(centerX, ringCenterY, ringRadius + strokeRadius, rightEnd, leftEnd);
    canvas.arc(left.x, left.y, strokeRadius, leftEnd, leftEnd + pi);
    // Runs back anticlockwise, so that the contour encloses the band between the two radii; the
    // half circles before and after it join the edges.
    canvas.arc(centerX, ringCenterY, ringRadius - strokeRadius, leftEnd, rightEnd, true);
    canvas.arc(right.x, right.y, strokeRadius, rightEnd - pi, rightEnd);
    canvas.closePath();
}

} // namespace

bool UIPowerToggle::getParamValueAsBool() const {
    // An exact comparison: in a range from 0 to 1, 0.01 already counts as on, and a click then
    // takes it to 0.
    return plainValueOf(parameter()) != plainRangeOf(parameter()).min;
}

Click UIPowerToggle::onMouseClick(int, int, MouseButton, bool, MouseState mouseState) {
    const PlainRange range = plainRangeOf(parameter());
    const double flipped = getParamValueAsBool() ? range.min : range.max;
    // With alt held the click writes the default, whatever the current state.
    editPlainValue(parameter(), mouseState.alt ? range.defaultValue : flipped);
    return Click::handledAndFocus;
}

RGBA UIPowerToggle::currentColor() const {
    if (getParamValueAsBool())
        return isHovered() ? colorOnHovered : colorOn;
    return isHovered() ? colorOffHovered : colorOff;
}

void UIPowerToggle::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const RGBA color = currentColor();
    for (const Box area : areas) {
        canvas_.initialize(rawImage, area);
        // Scales by the element and not by the area, so that partial repaints line up. At 75
        // pixels wide the factor is 0.02 and strokeRadius becomes 4.74 pixels.
        canvas_.scale(float(width()) / designSize, float(height()) / designSize);
        canvas_.fillStyle(color);
        addBar(canvas_);
        addRing(canvas_);
        canvas_.fill();
    }
}

} // namespace kestal
