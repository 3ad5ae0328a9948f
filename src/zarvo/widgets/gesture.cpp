#include "zarvo/widgets/gesture.h"

#include "zarvo/widgets/plainvalue.h"

namespace zarvo {

void editPlainValue(Parameter& parameter, double plain) {
    parameter.beginParamEdit();
    writePlainValue(parameter, plain);
    parameter.endParamEdit();
}

void resetToDefault(Parameter& parameter) {
    editPlainValue(parameter, plainRangeOf(parameter).defaultValue);
}

void writeDefault(Parameter& parameter) {
    writePlainValue(parameter, plainRangeOf(parameter).defaultValue);
}

} // namespace zarvo
