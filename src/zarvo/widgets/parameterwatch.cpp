#include "zarvo/widgets/parameterwatch.h"

#include <algorithm>

namespace zarvo {

ParameterWatch::~ParameterWatch() {
    for (Parameter* parameter : parameters_)
        parameter->removeListener(this);
}

void ParameterWatch::add(Parameter* parameter) {
    if (!parameter || std::ranges::count(parameters_, parameter) != 0)
        return;
    parameters_.push_back(parameter);
    parameter->addListener(this);
}

} // namespace zarvo
