/*
 * Gives a knob a disabled state that follows `condLogic`: it swaps colours while drawing, can
 * refuse the mouse, and can force the conditions when clicked.
 */
#include "kestal/gui/condknob.h"

#include "kestal/gui/disabledlook.h"
#include "zarvo/widgets/painting.h"

namespace kestal {

using namespace zarvo;

void UICondKnob::addCondition(Parameter& parameter, int value) {
    condLogic.add({ConditionOp::equal, &parameter, double(value)});
}

bool UICondKnob::contains(int x, int y) const {
    if (blockClicksWhenDisabled_ && condLogic.isFalse())
        return false;
    return UIVectorKnob::contains(x, y);
}

Click UICondKnob::onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) {
    const Click click = UIVectorKnob::onMouseClick(x, y, button, doubleClick, mouseState);
    // The base class decides first, so a click that it does not answer with a drag leaves the
    // conditions' parameters alone.
    if (click == Click::startDrag && enableOnClick)
        condLogic.forceEnable();
    return click;
}

void UICondKnob::drawTrail(ImageRef<RGBA> diffuseLayer, std::span<const Box> areas) {
    // The replacements are worked out from the fields before `look` is constructed with pointers
    // to them. It stays in scope until the base class has finished painting.
    const SwappedColors look(
        condLogic.isFalse(),
        {{&litTrailDiffuse, greyOut ? greyOf(litTrailDiffuse) : disabledLitTrail},
         {&unlitTrailDiffuse, greyOut ? greyOf(unlitTrailDiffuse) : disabledUnlitTrail},
         {&litTrailDiffuseAlt, greyOut ? greyOf(litTrailDiffuseAlt) : disabledLitTrailAlt}});
    UIVectorKnob::drawTrail(diffuseLayer, areas);
}

void UICondKnob::drawKnob(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                          std::span<const Box> areas) {
    const auto dimmed = [](std::uint8_t channel) {
        // Drops the fraction: at a factor of 0.5, 201 becomes 100. `greyedFace` has to stay within
        // 0 to 1 for the result to fit a byte.
        return std::uint8_t(truncateToInt(float(channel) * greyedFace));
    };
    const RGBA faded{dimmed(knobDiffuse.r), dimmed(knobDiffuse.g), dimmed(knobDiffuse.b), knobDiffuse.a};
    const SwappedColors look(condLogic.isFalse(), {{&knobDiffuse, greyOut ? faded : disabledKnobDiffuse}});
    UIVectorKnob::drawKnob(diffuseLayer, depthLayer, materialLayer, areas);
}

} // namespace kestal
