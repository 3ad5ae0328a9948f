/*
 * Builds the analysis window as a long square-root rise with a short fall, then divides a Hann
 * window by it to get the synthesis window. Scaling comes last, since it needs the energy of the
 * finished analysis window.
 */
#include "varuz/stftwindows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace varuz {
namespace {

/// Rises from 0 to 1 over `riseLength` samples and falls again over as many.
long double raisedCosine(int position, int riseLength) {
    return std::max(0.0L, (1 - std::cos(std::numbers::pi_v<long double> * position / riseLength)) / 2);
}

void scale(std::span<float> window, double factor) {
    for (float& value : window)
        value = static_cast<float>(value * factor);
}

} // namespace

void makeAsymmetricWindows(std::span<float> analysis, std::span<float> synthesis, int span,
                           int leadingZeros) {
    const auto length = static_cast<int>(analysis.size());
    const int peak = length - span / 2;
    const int spanStart = length - span;
    double energy = 0;
    for (int i = 0; i < length; ++i) {
        const long double hann = i < spanStart ? 0 : raisedCosine(i - spanStart, span / 2);
        if (i < peak) {
            const long double rise = std::sqrt(raisedCosine(i - leadingZeros, peak - leadingZeros));
            analysis[i] = i < leadingZeros ? 0 : static_cast<float>(rise);
            // Where the rise is 0 there is nothing to divide by, and the product has to be 0
            // anyway.
            synthesis[i] = rise > 0 ? static_cast<float>(hann / rise) : 0;
        } else {
            // From the peak on, both windows are the root of the Hann window, so their product is
            // the Hann window itself.
            analysis[i] = synthesis[i] = static_cast<float>(std::sqrt(hann));
        }
        energy += static_cast<double>(analysis[i]) * analysis[i];
    }
    scale(analysis, 1 / std::sqrt(energy));
    // Undoes the analysis scaling: the product of the two windows becomes 1 at the peak. It reads
    // the scaled `analysis`, so it must follow the line above.
    scale(synthesis, 1.0 / (analysis[peak] * synthesis[peak]));
}

} // namespace varuz
