#pragma once

// One view of float, integer and boolean parameters in their own units, for widgets that take several kinds.
// A boolean runs from 0 to 1. Any other kind of parameter ends the process.

#include "zarvo/client/parameter.h"

namespace zarvo {

struct PlainRange {
    double min, max, defaultValue;
};

PlainRange plainRangeOf(const Parameter& parameter);
double plainValueOf(const Parameter& parameter);

/// Clamps; an integer is truncated, and a boolean is on above 0. Belongs within an edit gesture.
void writePlainValue(Parameter& parameter, double plain);

} // namespace zarvo
