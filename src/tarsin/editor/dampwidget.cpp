/*
 * Lays out one vertical slider per band, edits the parameters behind them with the mouse and
 * paints them onto the layers to be lit. The geometry that reflow derives from the width feeds
 * getRect, through which hit testing, repainting and drawing find a column. A click opens an edit
 * gesture on one band, a drag moves that band or carries the gesture to another, and the end of
 * the drag closes it. The slider values live in the parameters alone: drawing reads them there,
 * and the watch marks a column for repainting when its parameter changes.
 */
#include "tarsin/editor/dampwidget.h"

#include "zarvo/core/math.h"
#include "zarvo/widgets/painting.h"

#include <algorithm>
#include <cmath>

namespace tarsin {

using namespace zarvo;

namespace {

std::array<FloatParameter*, numBands> copyOf(std::span<FloatParameter* const, numBands> bands) {
    std::array<FloatParameter*, numBands> copy;
    std::ranges::copy(bands, copy.begin());
    return copy;
}

} // namespace

// The pointers are copied but not the parameters, which are dereferenced at every draw and so must
// be non-null and outlive the widget.
TarsinDampWidget::TarsinDampWidget(UIContext& context, std::span<FloatParameter* const, numBands> bands)
    : UIElement(context, flagPBR), bandParams_(copyOf(bands)) {
    for (FloatParameter* parameter : bandParams_)
        watch_.add(parameter);
}

void TarsinDampWidget::reflow() {
    const int w = width();
    // The width is shared among the columns and the gaps between them. With eight bands, a width
    // of 400 and a margin of 0.25, 400 / 9.75 gives columns of 41. The 72 pixels left make seven
    // gaps of 10, and half of the remaining 2 shifts the row by 1 to centre it.
    const int columnWidth =
        std::clamp(truncateToInt(float(w) / (marginAmt * float(numBands - 1) + numBands)), 0, w);
    const int rest = w - numBands * columnWidth;
    columnGap_ = rest / (numBands - 1);
    columnOffset_ = rest % (numBands - 1) / 2;
    columnWidth_ = columnWidth;
}

Box TarsinDampWidget::getRect(int band) const {
    const int x = band * (columnWidth_ + columnGap_) + columnOffset_;
    return {x, 0, x + columnWidth_, height()};
}

TarsinDampWidget::Column TarsinDampWidget::columnFor(int band, float value) const {
    const Box whole = getRect(band);
    const int handleHeight = columnWidth_;
    const float base = float(whole.y2 - handleHeight);
    // Value 0 puts top at base and value 1 at the upper edge. At height 200 and column width 41,
    // base is 159 and 0.5 gives 80: the hole is rows 0 to 80, the handle 81 to 120 and the trail
    // 121 to 199. The three parts meet without a gap.
    const int top = int(std::round((float(whole.y1) - base) * value + base));
    const Box handle{whole.x1, top + 1, whole.x2, top + handleHeight};
    return {handle, {whole.x1, top + handleHeight, whole.x2, whole.y2}, {whole.x1, 0, whole.x2, handle.y1}};
}

int TarsinDampWidget::hit(int x, int y) const {
    for (int band = 0; band < numBands; ++band)
        if (getRect(band).contains(x, y))
            return band;
    // The gaps between columns belong to no band.
    return -1;
}

int TarsinDampWidget::identify(const Parameter& parameter) const {
    // Compares addresses, not values. The -1 for a stranger is ignored by setPartDirty.
    const auto found = std::ranges::find(bandParams_, &parameter);
    return found == bandParams_.end() ? -1 : int(found - bandParams_.begin());
}

void TarsinDampWidget::setPartDirty(int band) {
    if (band >= 0)
        UIElement::setDirty(getRect(band));
}

/// The handle's middle follows the pointer.
float TarsinDampWidget::convertYToNormalizedParamValue(int y) const {
    const float half = float(columnWidth_) * 0.5f;
    // The inverse of columnFor, apart from rounding. At height 200 and column width 41, y = 100
    // gives 1 - 79.5 / 159 = 0.5. Within half a handle of either end the result is held at 1 or 0.
    return clamp01(1 - (float(y) - half) / ((float(height()) - half) - half));
}

void TarsinDampWidget::sendValues(std::span<const bool, numBands> resonating) {
    for (int band = 0; band < numBands; ++band)
        if (std::exchange(resonates_[band], resonating[band]) != resonating[band])
            setPartDirty(band);
}

void TarsinDampWidget::setHoveredParameter(int band, FloatParameter* parameter) {
    if (parameter == hover_.parameter())
        return;
    // The former hover ends before the next begins, and its column is marked first, while hover_
    // still names the parameter.
    if (Parameter* former = hover_.parameter()) {
        setPartDirty(identify(*former));
        hover_.end();
    }
    hoveredIndex_ = band;
    if (parameter) {
        setPartDirty(band);
        hover_.begin(*parameter);
    }
}

void TarsinDampWidget::onMouseMove(int x, int y, int, int, MouseState) {
    const int band = hit(x, y);
    setHoveredParameter(band, band >= 0 ? bandParams_[band] : nullptr);
}

Click TarsinDampWidget::onMouseClick(int x, int y, MouseButton button, bool doubleClick,
                                     MouseState mouseState) {
    // Another button during a drag leaves that drag, and its gesture, alone.
    if (pressedBand_ != 0)
        return Click::notHandled;
    const int band = hit(x, y);
    if (band < 0)
        return Click::notHandled;
    pressedBand_ = band + 1;

    const bool reset = asksForReset(doubleClick, mouseState);
    paintMode_ = button == MouseButton::right;
    // A reset with the right button covers all bands. It runs before edit_ opens, and the pressed
    // band is then written again inside its own gesture.
    if (paintMode_ && reset)
        for (FloatParameter* parameter : bandParams_)
            resetToDefault(*parameter);

    FloatParameter& pressed = *bandParams_[band];
    setHoveredParameter(band, &pressed);
    edit_.begin(pressed);
    if (reset)
        writeDefault(pressed);
    else
        pressed.setFromGUINormalized(convertYToNormalizedParamValue(y));
    return Click::startDrag;
}

void TarsinDampWidget::onMouseDrag(int x, int y, int, int dy, MouseState mouseState) {
    if (pressedBand_ == 0)
        return;
    const int band = hit(x, y);
    // Without painting, the pressed band keeps following the pointer even outside its column.
    // Painting does the same over a gap or while still on the pressed band. The movement counts as
    // a share of the height: 20 pixels of 200 are 0.1 before sensitivity.
    if (band < 0 || !paintMode_ || band + 1 == pressedBand_) {
        drag_.mouseDrag(*bandParams_[pressedBand_ - 1], float(y), float(dy) / float(height()), sensitivity,
                        mouseState);
        return;
    }

    // Painting: the gesture moves on to the band under the pointer, which takes the pointer's height.
    FloatParameter& reached = *bandParams_[band];
    edit_.begin(reached);
    setHoveredParameter(band, &reached);
    // From here on this is the pressed band, so further movement within it takes the relative
    // branch above.
    pressedBand_ = band + 1;
    drag_.moveTo(reached, float(y), convertYToNormalizedParamValue(y), mouseState);
}

void TarsinDampWidget::onStopDrag() {
    edit_.end();
    // Until this is 0 again, onMouseClick turns every click away.
    pressedBand_ = 0;
    drag_.stopDrag();
    setDirtyWhole();
}

RGBA TarsinDampWidget::handleColor(int band) const {
    // Tested before the hover, because a dragged band is usually hovered as well.
    if (isDragged() && band + 1 == pressedBand_)
        return handleDiffuseDragged;
    if (isHovered() && band == hoveredIndex_)
        return handleDiffuseHovered;
    return handleDiffuse;
}

/// `handleDepth2` at the top and bottom rows and `handleDepth` at the middle one, in straight slopes between.
void TarsinDampWidget::drawHandleDepth(ImageRef<L16> depthLayer, Box handle, Box area) const {
    const int top = handle.y1, bottom = handle.y2, middle = (top + bottom) / 2;
    const Box shown = handle.intersection(area);
    const auto between = [](std::uint16_t from, std::uint16_t to, int row, int start, int end) {
        // The position between start and end as a fraction of 65535. The weighted sum below is at
        // most 65535 * 65535, which still fits in 32 unsigned bits.
        const auto z = std::uint32_t(float(row - start) / float(end - start) * 65535 + 0.5f);
        return L16{std::uint16_t((to * z + from * (65535 - z)) / 65535)};
    };
    for (int row = shown.y1; row < shown.y2; ++row) {
        // The slopes use the whole handle, not the part shown, so a partial repaint matches its
        // surroundings. A row is at or past its start and before its end, so the divisor in
        // between is never zero.
        const L16 depth = row < middle ? between(handleDepth2, handleDepth, row, top, middle)
                                       : between(handleDepth, handleDepth2, row, middle, bottom);
        fillBox(depthLayer, {shown.x1, row, shown.x2, row + 1}, depth);
    }
}

void TarsinDampWidget::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                                 ImageRef<RGBA> materialLayer, std::span<const Box> areas) {
    for (int band = 0; band < numBands; ++band) {
        // Read once per band, so that all areas are painted from the same value even if the
        // parameter changes meanwhile.
        const Column column = columnFor(band, float(bandParams_[band]->getNormalized()));
        const RGBA handle = handleColor(band), hole = resonates_[band] ? holeDiffuseResonate : holeDiffuse;
        for (const Box area : areas) {
            const Box trail = column.trail.intersection(area);
            fillBox(diffuseLayer, trail, trailDiffuse);
            fillBox(depthLayer, trail, {trailDepth});
            fillBox(diffuseLayer, column.hole.intersection(area), hole);
            fillBox(diffuseLayer, column.handle.intersection(area), handle);
            fillBox(materialLayer, column.handle.intersection(area), handleMaterial);
            drawHandleDepth(depthLayer, column.handle, area);
        }
    }
}

} // namespace tarsin
