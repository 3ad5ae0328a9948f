/*
 * Builds the parameter objects from one constant table and converts their values by the same
 * table. A row's position is its parameter index, and its law picks the class to construct. The
 * two conversions look the law up again by the parameter's index to know which class to cast to,
 * so construction and conversion must agree on the class behind each law.
 */
#include "tarsin/engine/parameters.h"

#include <limits>

namespace tarsin {
namespace {

using namespace zarvo;

// Names both the class that a parameter gets and the way its value is read back. A new law needs a
// case in `makeParameter`, and also in `plainValue` and `normalizedValue` unless it makes a
// `FloatParameter`, which is what their default cases assume.
enum class Law { gain, linear, log, logEx, integer, shimmerMode, toggle };

// One row of the table. Rows are matched to `ParamIndex` by position alone, so they must keep its
// order. A row missing at the end would still compile, and leave a nameless entry with zeros for
// its range.
struct Description {
    std::string_view name;
    Law law;
    std::string_view label;
    // In the units the user sees. Choices give the number of the default entry, and switches give
    // 0 or 1.
    double min, max, defaultValue;
    // Only the float laws pass this on.
    int decimals = 0;
    // A logarithm cannot reach 0, and the `logEx` rows whose range starts at 0 all have an offset
    // above 0. The plain `log` rows all start above 0.
    double shape = 1, offset = 0; // of `Law::logEx`
};

// Minus infinity in decibels is an amplitude of exactly 0, so a bus with this default starts out
// mute rather than very quiet.
constexpr double silence = -std::numeric_limits<double>::infinity();

// In the order of `ShimmerMode`, since a name's position is the value it stands for. The unused
// modes hold their places in the list.
constexpr std::array<std::string_view, numShimmerModes> shimmerModeNames{"ASCEND",  "MYSTERY", "GROUND",
                                                                         "HAUNTED", "UNUSED4", "UNUSED5"};

// clang-format off
constexpr std::array<Description, numParameters> descriptions{{
    // name           law               label  min      max                   default  decimals, shape, offset
    {"Dry",           Law::gain,        "dB",  silence, MAX_GAIN_FOR_SLIDERS, silence, 1},
    {"Early",         Law::gain,        "dB",  silence, MAX_GAIN_FOR_SLIDERS, silence, 1},
    {"Reverb",        Law::gain,        "dB",  silence, MAX_GAIN_FOR_SLIDERS, 0,       1},
    {"Out",           Law::gain,        "dB",  silence, MAX_GAIN_FOR_SLIDERS, 0,       1},
    {"Shimmer",       Law::linear,      "%",   0,       100,   0},
    {"Shimmer Mode",  Law::shimmerMode, "",    0,       5,     shimmerGround},
    {"Size",          Law::log,         "%",   100 / 3.f, 300, 100},
    {"Decay",         Law::logEx,       "%",   10,      4000,  100,  0, 1.37965422424, 0},
    {"Predelay",      Law::logEx,       "ms",  0,       250,   0,    0, 1,             30},
    {"Reserved0",     Law::logEx,       "ms",  0,       250,   0,    0, 1,             30},
    {"Amount",        Law::linear,      "%",   0,       100,   50},
    {"Drive",         Law::linear,      "dB",  -6,      6,     0,    1},
    {"Diffuse",       Law::linear,      "%",   0,       100,   50},
    {"Mod Hz",        Law::log,         "Hz",  0.05,    5,     3,    1},
    {"Mod Amt",       Law::logEx,       "ms",  0,       8,     0.65, 1, 1.127,         0.1},
    {"Reserved1",     Law::integer,     "",    0,       5,     0},
    {"Width",         Law::linear,      "%",   0,       200,   100},
    {"Vintage",       Law::linear,      "%",   0,       100,   50},
    {"Gate",          Law::linear,      "dB",  -80,     -10,   -80,  1},
    {"Duck",          Law::linear,      "dB",  -60,     0,     0,    1},
    {"Lo Hz",         Law::log,         "Hz",  20,      20000, 110},
    {"Lo Gain",       Law::linear,      "dB",  -18,     18,    -8,   1},
    {"Hi Hz",         Law::log,         "Hz",  20,      20000, 7500},
    {"Hi Gain",       Law::linear,      "dB",  -18,     18,    -11,  1},
    {"Reserved2",     Law::log,         "Hz",  20,      20000, 110},
    {"Reserved3",     Law::linear,      "dB",  -18,     18,    0,    1},
    {"Reserved4",     Law::log,         "Hz",  20,      20000, 7500},
    {"Reserved5",     Law::linear,      "dB",  -18,     18,    0,    1},
    {"Reserved6",     Law::log,         "Hz",  20,      20000, 110},
    {"Reserved7",     Law::linear,      "dB",  -18,     18,    0,    1},
    {"Reserved8",     Law::log,         "Hz",  20,      20000, 7500},
    {"Reserved9",     Law::linear,      "dB",  -18,     18,    0,    1},
    {"LF",            Law::linear,      "dB",  -16,     16,    0,    1},
    {"250",           Law::linear,      "dB",  -16,     16,    0,    1},
    {"500",           Law::linear,      "dB",  -16,     16,    0,    1},
    {"1k",            Law::linear,      "dB",  -16,     16,    0,    1},
    {"2k",            Law::linear,      "dB",  -16,     16,    0,    1},
    {"4k",            Law::linear,      "dB",  -16,     16,    0,    1},
    {"8k",            Law::linear,      "dB",  -16,     16,    0,    1},
    {"HF",            Law::linear,      "dB",  -16,     16,    0,    1},
    {"Enabled",       Law::toggle,      "",    0,       1,     true},
    {"HQ",            Law::toggle,      "",    0,       1,     false},
    {"Reserved10",    Law::toggle,      "",    0,       1,     false},
    {"Reserved11",    Law::toggle,      "",    0,       1,     false},
}};
// clang-format on

template <class Kind, class... Arguments>
Owned<Parameter> makeFloat(int index, Arguments... arguments) {
    // Index and name come from the table, so callers pass only what follows them in the
    // constructor of `Kind`.
    auto parameter = mallocNew<Kind>(index, descriptions[index].name, arguments...);
    parameter->setDecimals(descriptions[index].decimals);
    return parameter;
}

Owned<Parameter> makeParameter(int index) {
    const auto& [name, law, label, min, max, value, decimals, shape, offset] = descriptions[index];
    switch (law) {
    case Law::gain: return makeFloat<GainParameter>(index, max, value);
    // The row's label and minimum are not passed on, so editing them in the table changes nothing
    // for a gain.
    case Law::linear: return makeFloat<LinearFloatParameter>(index, label, min, max, value);
    case Law::log: return makeFloat<LogFloatParameter>(index, label, min, max, value);
    case Law::logEx: return makeFloat<LogFloatParameterEx>(index, label, min, max, value, shape, offset);
    // The casts drop any fraction, so the table should hold whole numbers here.
    case Law::integer: return mallocNew<IntegerParameter>(index, name, label, int(min), int(max), int(value));
    // The choices come from the list of names; the row's minimum and maximum are not used.
    case Law::shimmerMode: return mallocNew<EnumParameter>(index, name, shimmerModeNames, int(value));
    case Law::toggle: break;
    }
    // Any default other than 0 turns the switch on.
    return mallocNew<BoolParameter>(index, name, value != 0);
}

} // namespace

std::vector<Owned<Parameter>> makeParameters() {
    std::vector<Owned<Parameter>> parameters;
    parameters.reserve(numParameters);
    // Going up by index puts each parameter at the position of its own number, so the result can
    // be indexed by `ParamIndex`.
    for (int index = 0; index < numParameters; ++index)
        parameters.push_back(makeParameter(index));
    return parameters;
}

double plainValue(const Parameter& parameter) {
    // The casts below are unchecked. They hold only for a parameter that `makeParameter` built
    // from the same row.
    switch (descriptions[parameter.index()].law) {
    // The bool becomes 0.0 or 1.0.
    case Law::toggle: return static_cast<const BoolParameter&>(parameter).value();
    case Law::integer:
    // A shimmer mode is read through its integer base, which gives the number of the choice: 2 for
    // `shimmerGround`.
    case Law::shimmerMode: return static_cast<const IntegerParameter&>(parameter).value();
    // Gain, linear and both logarithmic laws share this base.
    default: return static_cast<const FloatParameter&>(parameter).value();
    }
}

double normalizedValue(const Parameter& parameter, double plain) {
    switch (descriptions[parameter.index()].law) {
    // A switch's plain 0 and 1 are already the ends of the normalized range. Nothing is rounded or
    // clamped here, so the caller must pass one of the two.
    case Law::toggle: return plain;
    case Law::integer:
    case Law::shimmerMode: return static_cast<const IntegerParameter&>(parameter).toNormalized(plain);
    default: return static_cast<const FloatParameter&>(parameter).toNormalized(plain);
    }
}

} // namespace tarsin
