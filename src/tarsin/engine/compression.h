#pragma once

// The law of the ducker and of the tail compressor. At `level` times the threshold, from 1 up, the gain
// is level ^ (-13/16). Both feed the gain back into the level, several times per sample, so each
// evaluation waits for the last one: hence the two ways below of avoiding the roots.

#include "zarvo/core/widelanes.h"

#include <cmath>

namespace tarsin {

template <class T, class SquareRoot>
T compressionGain(T level, SquareRoot root) {
    const T half = root(level), quarter = root(half), eighth = root(quarter);
    return root(eighth) / (half * quarter * eighth);
}

inline double compressionGain(double level) {
    return compressionGain(level, [](double x) { return std::sqrt(x); });
}

/// Whether `level` asks for less than `gain`, which is at most 1. Both sides are raised to the 16th power.
inline bool asksForLessThan(double level, double gain) {
    const double first = level * gain, second = first * first, fourth = second * second;
    const double eighth = fourth * fourth;
    return level > 1 && eighth * eighth > level * level * level;
}

/// The law for four levels that move slowly, as a series around the last exact evaluation. It stays
/// within 3e-9 of the law.
class alignas(zarvo::wideAlignment) CompressionCurve {
public:
    using Lanes = zarvo::f64x4;

    Lanes gainAt(Lanes level) {
        const Lanes d = level * perAnchor_ - 1;
        if (zarvo::anyLaneAbove(d * d, reach * reach)) [[unlikely]]
            return anchorAt(level);
        return (terms_[0] + terms_[1] * d) + d * d * (terms_[2] + terms_[3] * d);
    }

private:
    static constexpr double exponent = -13.0 / 16, reach = 1.0 / 128;

    Lanes anchorAt(Lanes level) {
        perAnchor_ = 1 / level;
        terms_[0] = compressionGain(level, [](Lanes x) { return zarvo::sqrtLanes(x); });
        for (int n = 1; n < 4; ++n)
            terms_[n] = terms_[n - 1] * ((exponent + 1 - n) / n);
        return terms_[0];
    }

    Lanes perAnchor_{}; // 0 is out of every level's reach
    Lanes terms_[4]{};
};

} // namespace tarsin
