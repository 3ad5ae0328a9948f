/*
 * Tracks a selection as an index counted from the parameter's minimum, or in lastValue_ where
 * there is no parameter. A click finds its button, select writes the value, and onAnimate then
 * eases each button's pressed level towards the new selection. onDrawPBR turns those levels into
 * depth and takes the glow from emissiveOf. Hovering and animation repaint single buttons, while a
 * selection or a new layout repaints the whole element.
 */
#include "kestal/gui/pushradio.h"

#include "zarvo/core/log.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/plainvalue.h"

namespace kestal {

using namespace zarvo;

UIPushRadio::UIPushRadio(UIContext& context, Parameter* parameter, BoolParameter* section)
    : UIElement(context, flagPBR | flagAnimated), parameter_(parameter) {
    // The buttons stand for whole steps from the minimum, which a continuous parameter does not
    // have.
    if (parameter && !parameter->isDiscrete())
        fatalError("A radio needs an integer or a boolean parameter");
    if (section)
        addCondition(*section, 1);
    watch_.add(parameter);
}

void UIPushRadio::addCondition(Parameter& parameter, int value) {
    condLogic.add({ConditionOp::equal, &parameter, double(value)});
}

void UIPushRadio::setButtonsPositions(std::span<const Box> boxes) {
    // Drops the boxes beyond the last value, so that no button can write past the maximum: a range
    // from 0 to 3 keeps at most four.
    if (parameter_) {
        const PlainRange range = plainRangeOf(*parameter_);
        boxes = boxes.first(std::min(boxes.size(), std::size_t(range.max - range.min + 1)));
    }
    // Setting the same layout again costs no repaint.
    if (std::ranges::equal(buttons_, boxes, {}, &Button::position))
        return;
    // Buttons that remain keep their pressed level, so a move does not restart their animation.
    buttons_.resize(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        buttons_[i].position = boxes[i];
    setDirtyWhole();
}

// With a minimum of 2, a value of 5 is index 3.
int UIPushRadio::currentValue() const {
    return parameter_ ? int(plainValueOf(*parameter_) - plainRangeOf(*parameter_).min) : lastValue_;
}

// Where boxes overlap, the lowest index wins.
int UIPushRadio::buttonAt(int x, int y) const {
    for (int index = 0; index < buttonCount(); ++index)
        if (buttons_[index].position.contains(x, y))
            return index;
    return noButton;
}

/// Only the buttons before the first missing one count.
bool UIPushRadio::isPairOfButtons() const {
    // Without an empty box the search stops at the end and the distance is the number of buttons.
    // Two boxes followed by an empty one are a pair as well; a box, an empty one and a box are
    // not.
    return std::ranges::find_if(buttons_, &Box::empty, &Button::position) - buttons_.begin() == 2;
}

void UIPushRadio::setDirtyButton(int index) {
    // hoveredButton_ can still hold an index from a longer layout, hence the upper bound. The box
    // is clipped to the element.
    if (index != noButton && index < buttonCount())
        setDirty(buttons_[index].position.intersection({0, 0, width(), height()}));
}

void UIPushRadio::onMouseEnter() {
    if (parameter_)
        parameter_->beginParamHover();
}

void UIPushRadio::onMouseExit() {
    if (parameter_)
        parameter_->endParamHover();
    hoveredButton_ = noButton;
    setDirtyWhole();
}

void UIPushRadio::onMouseMove(int x, int y, int, int, MouseState) {
    // Moving within one button repaints nothing; crossing a border repaints the button entered and
    // the one left.
    const int former = std::exchange(hoveredButton_, buttonAt(x, y));
    if (former != hoveredButton_) {
        setDirtyButton(hoveredButton_);
        setDirtyButton(former);
    }
}

Click UIPushRadio::onMouseClick(int x, int y, MouseButton, bool, MouseState mouseState) {
    int index = buttonAt(x, y);
    if (index == noButton)
        return Click::notHandled;
    // The test against 2 keeps 1 - index at 0 or 1, since buttons may follow the empty box that
    // ends the pair.
    if (toggleIfTwoItems && isPairOfButtons() && index == currentValue() && index < 2)
        index = 1 - index;

    if (enableSectionOnUse && condLogic.isFalse())
        condLogic.forceEnable();
    select(index, mouseState.alt);
    // Forced again after the edit, which may have changed a parameter that the conditions test.
    if (enableSectionOnUse)
        condLogic.forceEnable();
    return Click::startDrag;
}

// A reset replaces the clicked index by that of the default: a default of 3 over a minimum of 1
// gives 2. Without a parameter, reset has no effect.
void UIPushRadio::select(int index, bool reset) {
    if (parameter_) {
        const PlainRange range = plainRangeOf(*parameter_);
        if (reset)
            index = int(range.defaultValue - range.min);
        editPlainValue(*parameter_, range.min + index);
    }
    lastValue_ = index;
    setDirtyWhole();
    // Comes last, so that an override already finds the new selection in place.
    onSelect(index);
}

void UIPushRadio::onAnimate(double dt, double) {
    const int selected = currentValue();
    for (int index = 0; index < buttonCount(); ++index)
        if (buttons_[index].pressed.approach(index == selected, dt, animationTimeConstant))
            setDirtyButton(index);
}

/// Nothing where the button keeps the glow of the background.
std::optional<std::uint8_t> UIPushRadio::emissiveOf(int index) const {
    // The selected button is tested first, so hovering does not change its glow. A disabled radio
    // still lights the hovered button if a click would enable it.
    const bool enabled = condLogic.isTrue();
    if (index == currentValue()) {
        if (enabled)
            return emissiveSelected;
        if (emissiveSelectedDisabled != 0)
            return emissiveSelectedDisabled;
    } else if (isHovered() && index == hoveredButton_ && (enabled || enableSectionOnUse)) {
        return emissiveMouseOver;
    }
    return std::nullopt;
}

void UIPushRadio::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA>,
                            std::span<const Box> areas) {
    for (int index = 0; index < buttonCount(); ++index) {
        // Half pressed, an offset of -40000 counts as -20000.
        const int offset = truncateToInt(float(depthOffset) * buttons_[index].pressed.value());
        const auto emissive = emissiveOf(index);
        for (const Box area : areas) {
            const Box shown = buttons_[index].position.intersection(area);
            forEachPixel({&shown, 1}, [&](int x, int y) {
                // Clamped as an int before narrowing: a depth of 10000 sunk by 40000 ends at 0
                // instead of wrapping round. The offset adds to the depth already there, so the
                // areas must not overlap, or shared pixels would sink twice.
                depthLayer(x, y).l = std::uint16_t(std::clamp(depthLayer(x, y).l + offset, 0, 65535));
            });
            if (emissive)
                fillEmissive(diffuseLayer, shown, *emissive);
        }
    }
}

} // namespace kestal
