/*
 * Finds a parameter's kind by trying casts, float first, then integer, and treats what remains as
 * a boolean, so that widgets can read and write plain doubles. Reading a parameter of a fourth
 * kind is a fatal error.
 */
#include "zarvo/widgets/plainvalue.h"

#include "zarvo/client/params.h"
#include "zarvo/core/log.h"

#include <algorithm>

namespace zarvo {
namespace {

template <class Kind>
PlainRange rangeOf(const Kind& parameter) {
    return {double(parameter.minValue()), double(parameter.maxValue()), double(parameter.defaultValue())};
}

const BoolParameter& asBoolean(const Parameter& parameter) {
    if (const auto* boolean = dynamic_cast<const BoolParameter*>(&parameter))
        return *boolean;
    fatalError("A widget is bound to an unknown kind of parameter");
}

} // namespace

PlainRange plainRangeOf(const Parameter& parameter) {
    if (const auto* continuous = dynamic_cast<const FloatParameter*>(&parameter))
        return rangeOf(*continuous);
    if (const auto* integer = dynamic_cast<const IntegerParameter*>(&parameter))
        return rangeOf(*integer);
    // A boolean has no range of its own to ask for; its default converts to 0 or 1.
    return {0, 1, double(asBoolean(parameter).defaultValue())};
}

double plainValueOf(const Parameter& parameter) {
    if (const auto* continuous = dynamic_cast<const FloatParameter*>(&parameter))
        return continuous->value();
    if (const auto* integer = dynamic_cast<const IntegerParameter*>(&parameter))
        return integer->value();
    return asBoolean(parameter).value();
}

// The integer is clamped while still a double, since converting a double beyond the range of int
// is undefined. In a range of 0 to 10, 12.7 becomes 10 and 3.9 becomes 3.
void writePlainValue(Parameter& parameter, double plain) {
    if (auto* continuous = dynamic_cast<FloatParameter*>(&parameter))
        continuous->setValueFromGUI(plain);
    else if (auto* integer = dynamic_cast<IntegerParameter*>(&parameter))
        integer->setValueFromGUI(int(std::clamp<double>(plain, integer->minValue(), integer->maxValue())));
    else
        parameter.setFromGUINormalized(plain > 0);
}

} // namespace zarvo
