/*
 * Draws a two-state lever and flips its parameter on a click. The parameter holds the state: a
 * click only writes it, onAnimate reads it back on each call and eases the drawn position towards
 * it, and onDrawPBR derives colour and slope from that position. A change made elsewhere, such as
 * by automation, therefore moves the lever in the same way.
 */
#include "zarvo/pbrwidgets/onoffswitch.h"

#include "zarvo/client/params.h"
#include "zarvo/core/log.h"
#include "zarvo/graphics/draw.h"
#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/plainvalue.h"

namespace zarvo {
namespace {

std::uint8_t mix(std::uint8_t off, std::uint8_t on, float position) {
    return std::uint8_t(truncateToInt(float(off) * (1 - position) + float(on) * position));
}

} // namespace

// Starting at the parameter's state keeps a new switch from swinging into place.
UIOnOffSwitch::UIOnOffSwitch(UIContext& context, Parameter& parameter)
    : UIParameterWidget(context, flagPBR | flagAnimated, parameter), position_(isOn() ? 1.0f : 0.0f) {}

// Only two states make sense for a lever.
bool UIOnOffSwitch::isOn() const {
    if (dynamic_cast<const FloatParameter*>(&parameter()))
        fatalError("An on/off switch is bound to a float parameter");
    return plainValueOf(parameter()) != 0;
}

// The flip opens the gesture that the drag closes. Another button during that drag is not taken.
Click UIOnOffSwitch::onMouseClick(int, int, MouseButton, bool, MouseState mouseState) {
    if (isDragged())
        return Click::notHandled;
    // The edit must be open before either write below, and the startDrag returned at the end leads
    // to the drag that closes it.
    beginEditOnClick();
    if (mouseState.alt)
        writeDefault(parameter());
    else
        writePlainValue(parameter(), isOn() ? 0 : 1);
    return Click::startDrag;
}

void UIOnOffSwitch::onAnimate(double dt, double) {
    if (position_.approach(isOn() ? 1.0f : 0.0f, dt, smoothingRate))
        setDirtyWhole();
}

Box UIOnOffSwitch::leverBox() const {
    const float w = float(width()), h = float(height());
    return {roundToInt(w * marginFractionX), roundToInt(h * marginFractionY),
            roundToInt(w * (1 - marginFractionX)), roundToInt(h * (1 - marginFractionY))};
}

void UIOnOffSwitch::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                              ImageRef<RGBA> materialLayer, std::span<const Box> areas) {
    const float p = position();
    const int glow = isHovered() || isDragged() ? hoverGlow : 0;
    const RGBA color{mix(offDiffuse.r, onDiffuse.r, p), mix(offDiffuse.g, onDiffuse.g, p),
                     mix(offDiffuse.b, onDiffuse.b, p),
                     saturateByte(mix(offDiffuse.a, onDiffuse.a, p) + glow)};
    const Box lever = leverBox();
    const auto slopeEnd = [p](std::uint16_t from, std::uint16_t to) {
        return L16{std::uint16_t(truncateToInt(float(from) * (1 - p) + float(to) * p))};
    };
    // With the default depths, the near end is at 30000 and the far end at 0 when off. At position
    // 0.25 they are 22500 and 7500, and at 0.5 both are 15000, so the lever passes through flat on
    // its way over.
    const L16 near = slopeEnd(onDepth, offDepth), far = slopeEnd(offDepth, onDepth);

    for (const Box area : areas) {
        const Box shown = lever.intersection(area);
        if (paintDiffuse)
            fillBox(diffuseLayer, shown, color);
        else if (paintEmissive)
            fillEmissive(diffuseLayer, shown, color.a);
        if (paintMaterial)
            fillBox(materialLayer, shown, switchMaterial);
        if (!paintDepth)
            continue;
        // The surround covers the whole area, lever included, so it has to go before the slope.
        if (paintSurroundDepth)
            fillBox(depthLayer, area, {surroundDepth});
        // The slope is laid over the whole lever, within this area only.
        const ImageRef<L16> clipped = depthLayer.crop(area.intersection(depthLayer.bounds()));
        // The crop counts from the area's corner: a lever at x 10 in an area starting at 30 begins
        // at -20, and keeps its full slope.
        const Box local = lever.translate(-area.x1, -area.y1);
        if (slopeDirection == 0)
            verticalSlope(clipped, local, near, far);
        else
            horizontalSlope(clipped, local, near, far);
    }
}

} // namespace zarvo
