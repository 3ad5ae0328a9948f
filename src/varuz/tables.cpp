/*
 * Turns short curves over the musical scale into one coefficient per bin, so that the per-frame
 * work only has to look them up. `layOut` provides the arrays, `computeConstantTables` fills those
 * that depend on frame rate and variant, and `computeConstantTablesForEstimation` fills the
 * remaining three. The last reads `noteOfBin`, which the second writes, so that order has to be
 * kept.
 */
#include "varuz/tables.h"

#include "varuz/portablemath.h"

#include <array>
#include <cmath>

namespace varuz {
namespace {

/// Values at breakpoints along the scale. Beyond the ends, the outer segments carry on.
template <std::size_t n>
struct NoteCurve {
    std::array<float, n> values;

    // Interpolates the logarithm of the values, so equal steps in note multiply by equal factors.
    // Both values of a segment must be above 0.
    float geometric(float note) const {
        const auto [i, t] = locate(note);
        return values[i] * portableExp(t * portableLog(values[i + 1] / values[i]));
    }

    // Also copes with values of 0, which `formantShare` has. Extended past the ends, the result
    // can turn negative.
    float linear(float note) const {
        const auto [i, t] = locate(note);
        return values[i] + (values[i + 1] - values[i]) * t;
    }

    constexpr NoteCurve scaled(float factor) const {
        NoteCurve curve = *this;
        for (float& value : curve.values)
            value *= factor;
        return curve;
    }

    /// The segment, and the position along it. A four-point curve skips every other breakpoint.
    static std::pair<std::size_t, float> locate(float note) {
        constexpr float notes[] = {11.5, 30.5, 51, 70, 90, 110, 130};
        // Seven points give a stride of 1 and four points a stride of 2, which picks 11.5, 51, 90
        // and 130. On a four-point curve, note 60 falls in segment 1 at (60 - 51) / (90 - 51),
        // about 0.23.
        constexpr std::size_t stride = (std::size(notes) - 1) / (n - 1);
        std::size_t i = 0;
        // Stops at the last segment, so that `i + 1` stays a valid index. Notes below the first
        // breakpoint stay in segment 0 with a negative position.
        while (i + 2 < n && note >= notes[(i + 1) * stride])
            ++i;
        return {i, (note - notes[i * stride]) / (notes[(i + 1) * stride] - notes[i * stride])};
    }
};

constexpr NoteCurve<4> horizontalSeconds{3.4928f, 0.2917f, 0.2762f, 0.075f};
constexpr NoteCurve<4> agreementBonus{1.6929758f, 0.710302f, 2.982645f, 2.452773f};
constexpr NoteCurve<7> transientCost{0.0913055f, 0.13270225f, 0.47825238f, 0.428162f,
                                     0.371978f,  0.759425f,   1.9667721f};
constexpr NoteCurve<7> transientSemitones{4.835472f, 1.742574f, 0.3979579f, 0.092664f,
                                          0.012253f, 0.003895f, 0.00068f};
constexpr NoteCurve<7> freshSeconds{0.2929845f, 0.1222001f,   0.09326f,    0.07116983f,
                                    0.0157447f, 0.009838264f, 0.009091709f};
constexpr NoteCurve<7> freshGain{1.7575f,    0.90692f,   0.7641523f, 0.7301298f,
                                 0.4796151f, 0.6496515f, 0.5038498f};
// Runs above 1 on purpose of the later clamp: the weight is exactly 1 from about note 25 to note
// 101, and 0 from 110 up.
constexpr NoteCurve<7> formantShare{0.5f, 1.2211f, 3.36f, 2.849f, 2.2125f, 0, 0};
constexpr NoteCurve<7> spreadSemitones{7.28308f,    3.7412033f,  5.1540112f, 0.3900706f,
                                       0.33574978f, 0.21591426f, 1.7433365f};
constexpr NoteCurve<7> envelopeSemitones{1.3923f,     1.1646024f, 0.40127254f, 0.071604f,
                                         0.08675328f, 1.2801f,    0.89505006f};

constexpr double transientUnit = 0.09563266944;
constexpr float lowestTransientSmoothing = 0.1f;

struct VariantCurves {
    NoteCurve<4> horizontalGain;
    NoteCurve<7> verticalSemitones;
    NoteCurve<7> verticalGain;
    NoteCurve<7> transientCost;
    float seedGain;
};

// Indexed by the value of `Variant`, so the order must be that of the enumerators. The cost is a
// divisor later on, so the second variant's much smaller factor makes its `transientScale` about
// 70 times larger.
constexpr VariantCurves variantCurves[] = {
    {{0.06186912f, 0.055488f, 0.04882944f, 0.05493312f},
     {2.5567863f, 2.394f, 1.6251858f, 0.615f, 0.031329215f, 0.03f, 0.019904468f},
     {0.963888f, 0.963888f, 0.963888f, 0.963888f, 0.963888f, 0.963888f, 0.963888f},
     transientCost.scaled(0.96f),
     1.34125f},
    {{0.06606245f, 0.05924884f, 0.052138977f, 0.05865635f},
     {2.5567863f, 2.394f, 1.6251858f, 0.615f, 0.06265843f, 0.06f, 0.021894915f},
     {0.963888f, 0.963888f, 0.963888f, 0.963888f, 0.963884f, 0.974491f, 0.985327f},
     transientCost.scaled(0.013681f),
     1.35f},
};

/// The one-pole coefficient for a time constant of so many steps.
double smoothing(double steps) {
    // Ten steps give 1 - exp(-0.1), about 0.095. No steps at all give 1, where the output simply
    // follows the input.
    return steps > 0 ? 1 - std::exp(-1 / steps) : 1;
}

/// The one-pole coefficient along frequency for a constant of so many semitones at `bin`.
double smoothingAtBin(int bin, float semitones) {
    constexpr double semitone = 0.0595; // as a fraction of the frequency
    // A semitone spans more bins the higher the bin: at bin 100, two semitones are 11.9 bins,
    // which gives a coefficient of about 0.081. At bin 0 the width is 0 and the coefficient 1. The
    // rounding to single precision in between affects the last bits of the tables.
    return smoothing(static_cast<double>(static_cast<float>(bin * semitone)) * semitones);
}

} // namespace

void ConstantTables::layOut(zarvo::MergedAllocation& memory, int numBins) {
    for (auto* table : {&noteOfBin, &horizontalWeight, &verticalDecay, &phaseAgreement, &transientScale,
                        &transientSmoothing, &freshBinWeight, &seedGain, &formantWeight, &envelopeSpread,
                        &envelopeSmoothing})
        *table = binArray<float>(memory, numBins);
}

void ConstantTables::computeConstantTables(int fftSize, float sampleRate, int advance, Variant variant) {
    const VariantCurves& curves = variantCurves[static_cast<int>(variant)];
    const float frameRate = sampleRate / static_cast<float>(advance);
    for (int k = 0; k < binCount(noteOfBin); ++k) {
        // The small offset keeps the logarithm finite at bin 0, which comes out near note -116.
        const float hz = static_cast<float>(k) * sampleRate / static_cast<float>(fftSize) + 0.01f;
        // The usual note numbering, with 69 at 440 Hz and 12 to the octave.
        const float x = noteOfBin[k] = 12 * portableLog2(hz / 440) + 69;
        // Time constants are given in seconds and converted to frames, so the smoothing lasts
        // equally long at any advance. At 48000 Hz and an advance of 256 there are 187.5 frames a
        // second, and 0.2917 seconds become about 55 frames.
        const double horizontalFrames = static_cast<double>(horizontalSeconds.geometric(x)) * frameRate;
        const float freshFrames = freshSeconds.geometric(x) * frameRate;

        horizontalWeight[k] = float(curves.horizontalGain.geometric(x) * smoothing(horizontalFrames));
        verticalDecay[k] = float(curves.verticalGain.geometric(x) *
                                 smoothingAtBin(k, curves.verticalSemitones.geometric(x)));
        phaseAgreement[k] = agreementBonus.geometric(x);
        transientScale[k] = float(transientUnit / curves.transientCost.geometric(x));
        // Bin 0 has a width of 0 semitones and would get a coefficient of 1, hence no smoothing,
        // so it takes a fixed value.
        transientSmoothing[k] =
            k == 0 ? lowestTransientSmoothing : float(smoothingAtBin(k, transientSemitones.geometric(x)));
        // The exponential is the part that survives one frame, the complement of what `smoothing`
        // returns.
        freshBinWeight[k] = float(freshGain.geometric(x) * std::exp(-1.0 / freshFrames));
        seedGain[k] = curves.seedGain;
    }
}

void ConstantTables::computeConstantTablesForEstimation() {
    for (int k = 0; k < binCount(noteOfBin); ++k) {
        const float x = noteOfBin[k];
        // The clamp also catches the extended outer segments: at bin 0 the line has dropped to
        // about -4.3, which becomes 0.
        formantWeight[k] = std::clamp(formantShare.linear(x), 0.0f, 1.0f);
        envelopeSpread[k] = float(smoothingAtBin(k, spreadSemitones.linear(x)));
        envelopeSmoothing[k] = float(smoothingAtBin(k, envelopeSemitones.linear(x)));
    }
}

} // namespace varuz
