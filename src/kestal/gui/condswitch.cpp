/*
 * Keeps up to two pairs of parameter and wanted value and reduces them to one atomic state,
 * recomputed when a watched parameter changes. Hit testing and the disabled look read that state,
 * not the watched parameters. A click that enables the switch writes to those parameters and
 * leaves the state to the watch.
 */
#include "kestal/gui/condswitch.h"

#include "kestal/gui/disabledlook.h"
#include "zarvo/client/discreteparams.h"
#include "zarvo/core/log.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/plainvalue.h"

namespace kestal {

using namespace zarvo;

void UICondSwitch::addCondition(Parameter& parameter, int value) {
    Slot* const free =
        std::find_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return !slot.parameter; });
    if (free == slots_.end())
        fatalError("A conditional switch takes two conditions at most");
    if (!dynamic_cast<IntegerParameter*>(&parameter) && !dynamic_cast<BoolParameter*>(&parameter))
        fatalError("A condition needs an integer or a boolean parameter");
    *free = {&parameter, value};
    conditionWatch_.add(&parameter);
    // Evaluated at once, so that the state does not wait for the parameter's first change.
    recomputeCondition();
}

// Any thread: it only stores and marks dirty.
void UICondSwitch::recomputeCondition() {
    const bool holds = std::all_of(slots_.begin(), slots_.end(), [](const Slot& slot) {
        // An empty slot passes, so a single condition decides alone.
        return !slot.parameter || int(plainValueOf(*slot.parameter)) == slot.value;
    });
    const int state = holds ? met : notMet;
    // Repaints only when the outcome changes: with 1 and 3 wanted, going from 1, 2 to 1, 3 swaps 0
    // for 1.
    if (conditionMet_.exchange(state) != state)
        UIElement::setDirtyWhole();
}

void UICondSwitch::enableAllConditions() {
    for (const Slot& slot : slots_)
        if (slot.parameter && int(plainValueOf(*slot.parameter)) != slot.value)
            editPlainValue(*slot.parameter, slot.value);
}

bool UICondSwitch::contains(int x, int y) const {
    if (blockClicksWhenDisabled_ && !isEnabled())
        return false;
    return x >= 0 && x < width() && y >= 0 && y < height();
}

Click UICondSwitch::onMouseClick(int x, int y, MouseButton button, bool, MouseState mouseState) {
    const Click click = UIOnOffSwitch::onMouseClick(x, y, button, false, mouseState);
    // The base class goes first, and only a click that it answers with a drag may alter the
    // conditions.
    if (click == Click::startDrag && enableOnClick)
        enableAllConditions();
    return click;
}

void UICondSwitch::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                             ImageRef<RGBA> materialLayer, std::span<const Box> areas) {
    const SwappedColors look(!isEnabled(),
                             {{&offDiffuse, disabledOffDiffuse}, {&onDiffuse, disabledOnDiffuse}});
    UIOnOffSwitch::onDrawPBR(diffuseLayer, depthLayer, materialLayer, areas);
}

} // namespace kestal
