/*
 * Turns a weather reading and a distance into one amplitude factor per damping band. An Air object
 * works out once what depends on the weather alone, the two relaxation frequencies included, and
 * then gives the loss in decibels per metre at a frequency. The loop asks it for each band centre
 * and turns the loss into a linear gain.
 */
#include "tarsin/engine/absorption.h"

#include "zarvo/dsp/units.h"

namespace tarsin {
namespace {

constexpr float zeroCelsius = 273.15f, triplePoint = 273.16f, referenceKelvin = 293.15f;
constexpr float referencePressure = 101.325f;
constexpr float lowestBandHz = 125;

/// The standard's formulas, with temperature and pressure relative to its reference atmosphere.
struct Air {
    float kelvin, temperature, pressure;
    float oxygenHz, nitrogenHz; // the relaxation frequencies

    // Members are initialized in the order of declaration, so kelvin must stay ahead of
    // temperature, which is computed from it. At 20 degrees and 101.325 kPa both ratios are 1. The
    // pressure must be above zero, as vapour divides by it.
    Air(float celsius, float kilopascals, float humidity)
        : kelvin(celsius + zeroCelsius), temperature(kelvin / referenceKelvin),
          pressure(kilopascals / referencePressure) {
        const float saturation = std::pow(10.f, -6.8346f * std::pow(triplePoint / kelvin, 1.261f) + 4.6151f);
        const float vapour = saturation / pressure * humidity;
        oxygenHz = pressure * (24 + 40400 * vapour * (0.02f + vapour) / (0.391f + vapour));
        nitrogenHz = float(pressure * std::pow(temperature, -0.5f) *
                           (9 + 280 * vapour * std::exp(-4.17 * (std::pow(temperature, -1.f / 3) - 1))));
    }

    float dbPerMetre(float hz) const {
        const float classical = 1.84e-11f / pressure * std::sqrt(temperature);
        const float oxygen = 0.01275f * std::exp(-2239.1f / kelvin) / (oxygenHz + hz * hz / oxygenHz);
        const float nitrogen = 0.1068f * std::exp(-3352 / kelvin) / (nitrogenHz + hz * hz / nitrogenHz);
        const float molecular = std::pow(temperature, -2.5f) * (oxygen + nitrogen);
        return float(zarvo::dbPerNeper * hz * hz * (classical + molecular));
    }
};

} // namespace

BandGains computeAirAbsorption(float distance, float temperature, float pressure, float humidity) {
    const Air air(temperature, pressure, humidity);
    BandGains gains;
    for (int band = 0; band < numBands; ++band) {
        // Band 0 is 125 Hz and band 7 is 125 * 128 = 16000 Hz.
        const float nepersPerMetre =
            float(zarvo::nepersPerDb) * air.dbPerMetre(lowestBandHz * float(1 << band));
        // A distance of 0 gives a gain of 1.
        gains[band] = std::exp(-nepersPerMetre * distance);
    }
    return gains;
}

} // namespace tarsin
