/*
 * Translates the user's parameter values into the units and coefficients of the effect chain. The
 * room shape and the width come first, because several later fields draw on them. Small helpers
 * then each work out one module's settings, and the result is returned as a single value with no
 * state behind it. The same values and sample rate therefore give the same settings.
 */
#include "tarsin/engine/settings.h"

#include "tarsin/engine/roomshape.h"

namespace tarsin {
namespace {

using zarvo::BiquadType;
using zarvo::dbToGain;

// In semitones, indexed by the mode's value. A 0 here also silences the send, through shimmerSend.
constexpr std::array<float, numShimmerModes> SHIMMER_MODE_SHIFT{12, 6, -12, -6, 0, 0};

// The ducker's share, for every 10 dB of Duck from -60 dB up.
constexpr std::array<float, 8> WET_TABLE{0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0, 0};

// What each band keeps with its control at 0 dB.
constexpr BandGains bandLoss{0.945f, 0.9546875f, 0.97f, 0.97f, 0.9728125f, 0.973f, 0.9784375f, 0.9836875f};
// A band control at -12 dB changes its band by just -3 dB, on top of bandLoss.
constexpr float bandControlShare = 0.25f;

constexpr double naturalWidth = 0.77; // at Width 100 %
// Added to the controls in dB, so Drive at 0 dB already gives a gain of about 1.41.
constexpr double reverbTrimDb = 5.24, driveTrimDb = 3;
constexpr float tailCompression = 0.98f;
constexpr double highestShelf = 0.49; // of the rate; rounding makes one at Nyquist unstable

float fraction(double percent) {
    return float(percent * 0.01);
}

/// The older the unit, the less bass, treble and bits it has.
ChainSettings::Vintage vintage(double percent, float sampleRate) {
    // Narrowed to float before the scaling as well as after it, which fixes the rounding of all
    // that follows.
    const float age = fraction(float(percent));
    // Exponential in age: 72.9 Hz when new, about 113 Hz at 100 %.
    const float highPassHz = 72.9f * std::exp(std::log(1.5500685f) * age);
    // The crusher's rate falls from 45600 to 16770 and its bits from 21.63 to 14.96. At 1 % or
    // less it is off.
    return {.highPass = generateBiquad(BiquadType::highPass, highPassHz, sampleRate, 0, 0.5),
            .crushRate = -28830 * age + 45600,
            .crushBits = (-6.67f * age + 18.33f) + 3.3f,
            .crushing = age > 0.01};
}

// The modulation depth is scaled by referenceRate, not by the running sample rate, which this
// function never sees.
DattorroTank::Settings tank(const ParameterValues& values, const RoomShape& shape) {
    DattorroTank::Settings settings{.decay = float(values[paramDecay]) * 0.01f,
                                    .size = fraction(values[paramSize]),
                                    .diffusion = shape.tankDiffusion,
                                    .modRateHz = float(values[paramModHz]),
                                    .modDepth = float(values[paramModAmt]) * 0.001f * referenceRate,
                                    .tailAmount = tailCompression,
                                    .reflGain = shape.tankReflGain,
                                    .reflScale = shape.tankReflScale,
                                    .reflMix = shape.tankReflMix};
    // Relies on the band parameters following paramBandLF without gaps, in the order of bandLoss.
    for (int band = 0; band < numBands; ++band)
        settings.bandGains[band] =
            dbToGain(float(values[paramBandLF + band]) * bandControlShare) * bandLoss[band];
    return settings;
}

/// Feedback that is not shifted would pile up where it started, so a mode without a shift sends nothing.
float shimmerSend(double percent, float semitones) {
    // The square root lifts low settings: 25 % sends 0.5.
    return semitones == 0 ? 0 : float(std::sqrt(percent / 100));
}

/// The gate fades in over the lowest 10 dB of its range.
ChainSettings::Dynamics gate(double db) {
    // The mix is 0 at -80 dB, 0.5 at -75 dB and 1 from -70 dB up.
    return {float(db), std::min(1 + (db + 70) / 10, 1.0)};
}

// Interpolates between table entries: -5 dB is position 5.5, halfway from 0.7 to 0, so 0.35. The
// entry above is read too, which is why the table goes one past 0 dB; `db` must stay from -60 to
// below 10.
ChainSettings::Dynamics duck(double db) {
    const double position = (db + 60) / 10;
    const double below = WET_TABLE[int(position)], above = WET_TABLE[int(position) + 1];
    return {float(db), below + (above - below) * (position - int(position))};
}

/// Amount fades the wet buses out, and the dry bus and the output towards unity.
ChainSettings::Buses buses(const ParameterValues& values, double width) {
    // Switching the effect off acts as Amount 0: the wet buses get no gain, and dry and output get
    // exactly 1.
    const double amount = values[paramEnabled] != 0 ? values[paramAmount] * 0.01 : 0;
    // A gain of 0.5 at half Amount becomes 0.75.
    const auto towardsUnity = [=](double gain) { return gain + (1 - gain) * (1 - amount); };
    // Offsets the level that a wider signal gains: 0.707 at width 0, 0.5 at width 1.
    const double equalLoudness = std::numbers::sqrt2 / 2 / std::sqrt(1 + width * width);
    return {.dry = {towardsUnity(dbToGain(values[paramDry]))},
            .early = {dbToGain(values[paramEarly]) * amount, (1 + width) / 2},
            .reverb = {dbToGain(values[paramReverb] + reverbTrimDb) * amount * equalLoudness, width},
            .out = {towardsUnity(dbToGain(values[paramOut]))}};
}

} // namespace

ChainSettings deriveSettings(const ParameterValues& values, float sampleRate) {
    const RoomShape shape =
        computeSizeDependentVariables(fraction(values[paramSize]), fraction(values[paramDiffuse]));
    const double width = values[paramWidth] * 0.01 * naturalWidth;
    const double lowShelfHz = std::min(values[paramLoHz], highestShelf * sampleRate);
    const float semitones = SHIMMER_MODE_SHIFT[int(values[paramShimmerMode])];
    // Saturation starts above -2 dB of Drive and reaches 1 at 6 dB. The predelay is rounded to the
    // nearest sample by adding a half before truncation: 1 ms at 44.1 kHz is 44.1, so 44.
    return {
        .width = width,
        .vintage = vintage(values[paramVintage], sampleRate),
        .driveGain = dbToGain(values[paramDrive] + driveTrimDb),
        .saturation = float(std::max(0.0, (values[paramDrive] + 2) / 8)),
        .predelaySamples = int(float(values[paramPredelay]) * 0.001f * sampleRate + 0.5f),
        .earlyDelayScale = shape.earlyDelayScale,
        .earlyGainScale = shape.earlyGainScale,
        .diffuser = {shape.diffuserDelayScale, shape.diffuserGainScale, shape.diffuserSensitivity},
        .tank = tank(values, shape),
        .shimmerSemitones = semitones,
        .shimmerSend = shimmerSend(values[paramShimmer], semitones),
        .lowShelf =
            generateBiquad(BiquadType::lowShelf, lowShelfHz, sampleRate, values[paramLoGain], lowShelfQ),
        .highShelf =
            zarvo::biquadOnePoleHighShelfMatching(values[paramHiHz], sampleRate, values[paramHiGain]),
        .gate = gate(values[paramGate]),
        .duck = duck(values[paramDuck]),
        .buses = buses(values, width),
    };
}

} // namespace tarsin
