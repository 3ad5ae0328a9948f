#pragma once

#include "tarsin/engine/bands.h"

namespace tarsin {

/// What is left of each band after `distance` metres of air, by ISO 9613-1. The temperature is in
/// degrees Celsius, the pressure in kPa and the relative humidity in per cent.
BandGains computeAirAbsorption(float distance, float temperature, float pressure, float humidity);

} // namespace tarsin
