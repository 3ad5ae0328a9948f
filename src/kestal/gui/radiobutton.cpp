/*
 * Divides the element into equal rows, one for each value, and paints a domed lamp in each. The
 * pointer's y alone picks the row, for clicks and for the hover glow. A click edits the parameter;
 * onAnimate then follows the parameter's value and eases the lamp levels that onDrawPBR shows as
 * brightness.
 */
#include "kestal/gui/radiobutton.h"

#include "zarvo/widgets/discs.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/painting.h"

namespace kestal {

using namespace zarvo;

namespace {

constexpr float lampInset = 0.425f; ///< of a row's height, from the left edge to the lamp's centre
constexpr float domeDepth = 40000;
constexpr RGBA lampMaterial{0, 40, 40, 255};
constexpr std::uint8_t rowHoverGlow = 30;

/// A half-height dome, blended into what is there.
void raiseDome(ImageRef<L16> depthLayer, std::span<const Box> areas, float x, float y, float r) {
    // Weighs domeDepth against the depth already there. The weight falls with the squared
    // distance: a half at the centre, three eighths at half the radius, nothing at the rim.
    for (const Box area : areas) {
        const Box shown = area.intersection(depthLayer.bounds());
        forEachPixel({&shown, 1}, [&](int px, int py) {
            const float dx = float(px) - x, dy = float(py) - y, d2 = dx * dx + dy * dy;
            // Also keeps the weight from going negative, and a radius of 0 from reaching the
            // division.
            if (d2 >= r * r)
                return;
            const int a = roundToInt((1 - d2 / (r * r)) * 65535 * 0.5f);
            std::uint16_t& depth = depthLayer(px, py).l;
            // The sum can come to about 3.46 billion, too much for 32 signed bits.
            depth = std::uint16_t(
                (std::int64_t(a) * std::int64_t(domeDepth) + std::int64_t(depth) * (65535 - a)) / 65535);
        });
    }
}

} // namespace

// The levels are sized once, here, while rowCount asks the parameter each time, so its number of
// values must not grow later.
UIRadioButtonSet::UIRadioButtonSet(UIContext& context, IntegerParameter& parameter)
    : UIElement(context, flagPBR | flagAnimated), param_(parameter),
      lampLevels_(std::size_t(parameter.numValues())) {
    watch_.add(&parameter);
}

// Rounds down: three rows in 100 pixels are 33 each, and one pixel is left over at the bottom.
int UIRadioButtonSet::getHeightByItem() const {
    return height() / rowCount();
}

Click UIRadioButtonSet::onMouseClick(int, int y, MouseButton, bool, MouseState) {
    const int rowHeight = getHeightByItem();
    // Turns away clicks on the leftover pixels. With a row height of 0 it also returns before the
    // division below.
    if (y >= rowCount() * rowHeight)
        return Click::notHandled;
    context().stopDragging();
    editPlainValue(param_, param_.minValue() + std::min(y / rowHeight, rowCount()));
    return Click::startDrag;
}

void UIRadioButtonSet::onMouseMove(int, int y, int, int, MouseState) {
    mouseY_ = y;
    setDirtyWhole();
}

void UIRadioButtonSet::onAnimate(double dt, double) {
    bool moved = false;
    // The |= does not short-circuit, so each lamp advances on every tick even after one has moved.
    for (int row = 0; row < rowCount(); ++row)
        moved |= lampLevels_[std::size_t(row)].approach(row == selectedRow(), dt, lampRatePerSecond);
    if (moved)
        setDirtyWhole();
}

void UIRadioButtonSet::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                                 ImageRef<RGBA> materialLayer, std::span<const Box> areas) {
    const int m = getHeightByItem();
    const float r = lampRadius;
    for (int row = 0; row < rowCount(); ++row) {
        const Box rowBox{0, row * m, width(), row * m + m};
        const bool glows = isHovered() && m > 0 && mouseY_ / m == row && row != selectedRow();
        // Rows that do not glow are filled with 0 rather than skipped, which clears an earlier
        // glow.
        for (const Box area : areas)
            fillEmissive(diffuseLayer, rowBox.intersection(area), glows ? rowHoverGlow : 0);

        // With rows of 40 pixels, the lamp of row 1 is centred at x 17, y 60.
        const float x = lampInset * float(m), y = float(row * m) + float(m) / 2;
        raiseDome(depthLayer, areas, x, y, r);
        blendDisc(diffuseLayer, areas, {x, y, r - 1, r}, rimColor);
        // Alpha runs from 20 for a dark lamp to 245 for a lit one, which stays within a byte.
        const RGBA lamp{lampColor[0], lampColor[1], lampColor[2],
                        std::uint8_t(truncateToInt(lampLevel(row) * 225 + 20))};
        blendDisc(diffuseLayer, areas, {x, y - 1, 0.7f * r - 1, 0.7f * r}, lamp);
        blendDisc(materialLayer, areas, {x, y, r - 1, r}, lampMaterial);
    }
}

} // namespace kestal
