#pragma once

#include "tarsin/engine/lcg.h"
#include "zarvo/core/widelanes.h"

namespace tarsin {

/// Four lanes that ease from one random value to the next, within -1 to 1.
struct alignas(zarvo::wideAlignment) RandomLfo {
    zarvo::f64x4 previous{}, next{};
    zarvo::u32x4 state{};
    double phase = 0;

    /// `increment` is in values per sample.
    zarvo::f64x4 nextSample(double increment) {
        const double eased = ((6 * phase - 15) * phase + 10) * phase * phase * phase;
        const zarvo::f64x4 output = (1 - eased) * previous + eased * next;
        for (phase += increment; phase > 1; phase -= 1)
            [[unlikely]] {
                previous = next;
                next = zarvo::convertLanes<zarvo::f64x4>(zarvo::i32x4(nextRandom(state)) >> 16) / 32768;
            }
        return output;
    }
};

} // namespace tarsin
