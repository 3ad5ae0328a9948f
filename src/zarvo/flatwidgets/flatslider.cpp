/*
 * Turns drags along one axis into parameter changes through the slider logic, and draws the
 * strip's frame for the parameter's normalized value. Both directions share the same logic, which
 * expects movement as on the vertical axis.
 */
#include "zarvo/flatwidgets/flatslider.h"

namespace zarvo {

UIFilmstripSlider::UIFilmstripSlider(UIContext& context, Parameter& parameter, ImageRef<const RGBA> filmstrip,
                                     int frameCount, float sensitivity, bool horizontal)
    : UIParameterWidget(context, flagRaw, parameter),
      strip_(filmstrip, frameCount, resampling::straightAlpha), sensitivity_(sensitivity),
      horizontal_(horizontal) {}

void UIFilmstripSlider::reflow() {
    strip_.fit(width(), height());
}

Click UIFilmstripSlider::onMouseClick(int, int, MouseButton, bool doubleClick, MouseState mouseState) {
    return resetOrStartDrag(doubleClick, mouseState);
}

// Where the last drag held the value at an end must not hold the next one.
void UIFilmstripSlider::onStopDrag() {
    logic_.stopDrag();
    UIParameterWidget::onStopDrag();
}

void UIFilmstripSlider::onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) {
    if (disabled_)
        return;
    // Screen y grows downwards, so raising the value means a negative movement. Negating x makes
    // right count as up: 10 pixels to the right on a slider 200 wide give -0.05, as 10 pixels up
    // do at that height.
    if (horizontal_)
        logic_.mouseDrag(parameter(), float(-x), float(-dx) / float(width()), sensitivity_, mouseState);
    else
        logic_.mouseDrag(parameter(), float(y), float(dy) / float(height()), sensitivity_, mouseState);
    setDirtyWhole();
}

void UIFilmstripSlider::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    // The strip must have the element's present size before a frame is taken from it.
    strip_.fit(width(), height());
    blendStraight(rawImage, strip_.frame(strip_.frameFor(parameter().getNormalized())), areas);
}

} // namespace zarvo
