#pragma once

#include "zarvo/client/params.h"
#include "zarvo/core/memory.h"

#include <array>
#include <vector>

namespace tarsin {

/// Hosts store automation and projects by these numbers, so they never change. Each is a
/// `FloatParameter` unless marked. Nothing reads the reserved ones.
enum ParamIndex : int {
    paramDry,
    paramEarly,
    paramReverb,
    paramOut,
    paramShimmer,
    paramShimmerMode, ///< `EnumParameter`, of `ShimmerMode`
    paramSize,
    paramDecay,
    paramPredelay,
    paramReserved0,
    paramAmount,
    paramDrive,
    paramDiffuse,
    paramModHz,
    paramModAmt,
    paramReserved1, ///< `IntegerParameter`
    paramWidth,
    paramVintage,
    paramGate,
    paramDuck,
    paramLoHz,
    paramLoGain,
    paramHiHz,
    paramHiGain,
    paramReserved2,
    paramReserved3,
    paramReserved4,
    paramReserved5,
    paramReserved6,
    paramReserved7,
    paramReserved8,
    paramReserved9,
    paramBandLF, ///< The first of the eight damping bands, which rise in order.
    paramBand250,
    paramBand500,
    paramBand1k,
    paramBand2k,
    paramBand4k,
    paramBand8k,
    paramBandHF,
    paramEnabled, ///< `BoolParameter`, as are the three after it
    paramHQ,
    paramReserved10,
    paramReserved11,
    numParameters,
};

enum ShimmerMode : int {
    shimmerAscend,
    shimmerMystery,
    shimmerGround,
    shimmerHaunted,
    shimmerUnused4,
    shimmerUnused5,
    numShimmerModes,
};

/// The top of the four bus gains, in dB.
inline constexpr float MAX_GAIN_FOR_SLIDERS = 12;

/// Plain values by `ParamIndex`, in the units the user sees. A choice is its number, a switch 0 or 1.
using ParameterValues = std::array<double, numParameters>;

/// All of the product's parameters, in index order.
std::vector<zarvo::Owned<zarvo::Parameter>> makeParameters();

/// For a parameter from `makeParameters`. Any thread; neither waits.
double plainValue(const zarvo::Parameter& parameter);
double normalizedValue(const zarvo::Parameter& parameter, double plain);

} // namespace tarsin
