#include "zarvo/widgets/drag.h"

#include "zarvo/core/math.h"

namespace zarvo {

std::optional<double> CrossingPoints::limit(float position, double start, double target) {
    if (position > zeroCross_ || position < oneCross_ || std::isnan(target))
        return std::nullopt;

    if (target > 0)
        zeroCross_ = nowhere;
    else if (start > 0)
        zeroCross_ = position;

    if (target < 1)
        oneCross_ = -nowhere;
    else if (start < 1)
        oneCross_ = position;

    return clamp01(target);
}

void SliderLogic::mouseDrag(Parameter& parameter, float position, float movement, float sensitivity,
                            MouseState mouseState) {
    const float step = movement * fineFactor(mouseState) * sensitivity;
    moveTo(parameter, position, parameter.getNormalized() + dragRemainder_ - step, mouseState);
}

void SliderLogic::moveTo(Parameter& parameter, float position, double target, MouseState mouseState) {
    const double start = parameter.getNormalized() + dragRemainder_;
    const auto value =
        crossings_.limit(position, start, mouseState.alt ? parameter.getNormalizedDefault() : target);
    if (!value || *value == start)
        return;
    parameter.setFromGUINormalized(*value);
    if (parameter.isDiscrete())
        dragRemainder_ = float(*value - parameter.getNormalized());
}

} // namespace zarvo
