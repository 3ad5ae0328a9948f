/*
 * Draws a vertical slider and turns drags into parameter changes. Drags go to the drag logic,
 * onAnimate eases how far the handle is pressed, and drawing reads the parameter's normalized
 * value afresh to place handle and trail. The groove is painted first and the handle over it, each
 * raising the opacity of the layers it writes.
 */
#include "zarvo/pbrwidgets/slider.h"

#include "zarvo/graphics/draw.h"
#include "zarvo/widgets/painting.h"

namespace zarvo {
namespace {

constexpr L8 opaque{255};
constexpr int legacyHoverGlow = 50;

int centeredStart(int length, int within) {
    // Negative when the length exceeds the space: 30 within 20 starts at -5, overhanging both
    // sides alike.
    return roundToInt(float(within - length) / 2);
}

void drawHandleDepth(ImageRef<L16> depth, Box handle, HandleStyle style) {
    const int top = handle.y1, bottom = handle.y2, middle = (top + bottom) / 2;
    // The quarter rows, rounded: a handle from 10 to 50 has its ramps meet at 20, 30 and 40.
    const int upper = (bottom + 3 * top + 2) / 4, lower = (top + 3 * bottom + 2) / 4;
    const auto ramp = [&](int y1, int y2, std::uint16_t from, std::uint16_t to) {
        verticalSlope(depth, {handle.x1, y1, handle.x2, y2}, {from}, {to});
    };

    switch (style) {
    case HandleStyle::twoRidges:
        ramp(top, upper, 15000, 65535);
        ramp(upper, middle, 65535, 51400);
        ramp(middle, lower, 51400, 65535);
        ramp(lower, bottom, 65535, 15000);
        break;
    case HandleStyle::ridge:
        ramp(top, middle, 20000, 50000);
        ramp(middle, bottom, 50000, 20000);
        break;
    case HandleStyle::notch:
        ramp(top, middle, 50000, 20000);
        ramp(middle, bottom, 20000, 50000);
        break;
    case HandleStyle::flat: fillBox(depth, handle, {50000}); break;
    }
}

} // namespace

UISlider::UISlider(UIContext& context, Parameter& parameter)
    : UIParameterWidget(context, flagPBR | flagAnimated, parameter) {
    setCursorWhenDragged(MouseCursor::crosshair);
    setCursorWhenMouseOver(MouseCursor::openHand);
}

Click UISlider::onMouseClick(int, int, MouseButton, bool doubleClick, MouseState mouseState) {
    return resetOrStartDrag(doubleClick, mouseState);
}

void UISlider::onMouseDrag(int, int y, int, int dy, MouseState mouseState) {
    // dy is passed as a share of the height, so a drag over the full height counts as 1 whatever
    // the size in pixels.
    logic_.mouseDrag(parameter(), float(y), float(dy) / float(height()), sensivity, mouseState);
}

void UISlider::onStopDrag() {
    logic_.stopDrag();
    UIParameterWidget::onStopDrag();
}

void UISlider::onAnimate(double dt, double) {
    if (animation_.approach(isDragged(), dt, animationTimeConstant))
        setDirtyWhole();
}

/// The groove stops short of the ends, so that the handle covers it there.
Box UISlider::grooveBox() const {
    const int grooveWidth = roundToInt(trailWidth * float(width()));
    // A handle 30 high and a groove 10 wide leave a margin of 10 at each end. The height is that
    // of the unpressed handle, so the groove keeps its place during a drag.
    const int margin =
        std::max(0, centeredStart(grooveWidth, roundToInt(handleHeightRatio * float(height()))));
    return Box::rectangle(centeredStart(grooveWidth, width()), margin, grooveWidth, height() - 2 * margin);
}

Box UISlider::handleBox(float value) const {
    const float pressed = animation_.value();
    const int handleWidth = roundToInt(float(width()) * handleWidthRatio * (1 - pressed * animWidthReduce));
    const int handleHeight =
        roundToInt(handleHeightRatio * float(height()) * (1 - pressed * animHeightReduce));
    // Uses the shrunken height, so that a pressed handle still reaches both ends: at 20 high in
    // 100, value 0 gives 80, 0.25 gives 60 and 1 gives 0.
    const int top = roundToInt(float(height() - handleHeight) * (1 - value));
    return Box::rectangle(centeredStart(handleWidth, width()), top, handleWidth, handleHeight);
}

RGBA UISlider::handleColor() const {
    if (legacyDiffuse)
        return withMoreGlow(handleDiffuse, isHovered() && !isDragged() ? legacyHoverGlow : 0);
    return isDragged() ? handleDiffuseDragged : isHovered() ? handleDiffuseHovered : handleDiffuse;
}

void UISlider::drawTrail(ImageRef<RGBA> diffuse, Box groove, int handleHeight, float value) const {
    const auto rowOf = [&](float normalized) {
        if (!legacyDiffuse)
            return roundToInt(float(groove.y2) - float(groove.height()) * clamp01(normalized));
        const int length = height() - handleHeight + 4; // two pixels beyond the handle's centre at each end
        // For a height of 100 and a handle of 20, length is 84: 0 lands on row 92 and 1 on row 8,
        // around handle centres at 90 and 10.
        return truncateToInt(float(handleHeight) / 2 + float(length) * (1 - normalized) - 1.5f);
    };
    const auto fillBetween = [&](float from, float to, RGBA color) {
        // Sorted, because a larger value has the smaller row and the value may lie on either side
        // of trailBase.
        const auto [top, bottom] = std::minmax({rowOf(from), rowOf(to)});
        fillBox(diffuse, {groove.x1, top, groove.x2, bottom}, color);
    };

    const RGBA lit = value >= trailBase ? litTrailDiffuse : litTrailDiffuseAlt;
    fillBetween(0, 1, unlitTrailDiffuse);
    fillBetween(trailBase, value, withMoreGlow(lit, isDragged() ? lit.a / 2 : 0));
}

void UISlider::onDrawBufferedPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                                 ImageRef<L8> diffuseOpacity, ImageRef<L8> depthOpacity,
                                 ImageRef<L8> materialOpacity) {
    const float value = float(parameter().getNormalized());
    const Box groove = grooveBox(), handle = handleBox(value);

    drawTrail(diffuse, groove, handle.height(), value);
    fillBox(depth, groove, {trailDepth});
    // The groove writes no material, so that layer's opacity is left alone here.
    for (const ImageRef<L8> opacity : {diffuseOpacity, depthOpacity})
        fillBox(opacity, groove, opaque);

    fillBox(diffuse, handle, handleColor());
    drawHandleDepth(depth, handle, handleStyle);
    fillBox(material, handle, handleMaterial);
    for (const ImageRef<L8> opacity : {diffuseOpacity, depthOpacity, materialOpacity})
        fillBox(opacity, handle, opaque);
}

} // namespace zarvo
