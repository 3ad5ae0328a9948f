#include "varuz/phasors.h"

#include "varuz/approximations.h"
#include "varuz/portablemath.h"
#include "varuz/simd_sincos.h"
#include "varuz/spectrum.h"
#include "varuz/transients.h"
#include "zarvo/core/widelanes.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace varuz {
namespace {

using zarvo::splat;

constexpr unsigned numRandomPhasors = 512;

/// By overlap: frames with unrelated phases add up to this, not to their number.
constexpr float expectedGainChangeFromUncorrelatedSinudoids[] = {
    1, 1, 1.27369f, 1.57448f, 1.79809f, 2.00619f, 2.19247f, 2.36517f, 2.5250001f};

// By variant: how far a peak stands above its neighbours, and the bonus of each of a bin's two candidates
// where they agree.
constexpr float peakFactor[] = {2.7556f, 1.2727f};
constexpr float agreementBoost[] = {-0.42934319f, 0.288f};

/// A candidate with less than this share of the other's weight cannot boost it.
constexpr float boostThreshold = 0.019f;

void fillRandomPhasors(std::span<Complex> phasors) {
    constexpr auto widestAngle = static_cast<float>(0.9922 * std::numbers::pi);
    std::uint32_t state = 287583;
    const auto uniform = [&state] {
        state = 1664525 * state + 1013904223;
        return static_cast<float>(state) * 2.32831e-10f;
    };
    for (int i = 0; i < binCount(phasors); i += binsPerStep) {
        f32x4 angles{};
        for (int lane = 0; lane < binsPerStep; ++lane) {
            const float size = uniform();
            angles[lane] = (uniform() > 0.5f ? size : -size) * widestAngle;
        }
        store(phasors, i, unitPhasor(angles));
    }
}

/// How far above bin `m` the partial that peaks there really lies, from the bins on either side.
float peakPosition(std::span<const Complex> spectrum, int m) {
    const auto bias = [](float f) {
        const float square = f * f;
        return 0.25f * approximateLog(3 * (square * square) + 6 * square + 1) -
               0.102062f * approximateLog((square + 0.18350342f) / (square + 1.8164966f));
    };
    const float below = dot(spectrum[m - 1], spectrum[m]) / norm(spectrum[m]);
    const float above = dot(spectrum[m + 1], spectrum[m]) / norm(spectrum[m]);
    const float fromBelow = below / (1 - below);
    const float fromAbove = above / (above - 1);
    return (fromBelow + fromAbove) / 2 + bias(fromAbove) - bias(fromBelow);
}

} // namespace

void PhaseHistory::layOut(zarvo::MergedAllocation& memory, int numBins) {
    phasors = binArray<Complex>(memory, numBins);
    power = binArray<float>(memory, numBins);
    previousPower = binArray<float>(memory, numBins);
}

void PhaseHistory::reset() {
    std::ranges::fill(phasors, Complex{1, 0});
    std::ranges::fill(power, powerFloor);
    std::ranges::fill(previousPower, powerFloor);
    previousMaximum = powerFloor;
    isBlank = true;
}

void PhaseHistory::beginFrame() {
    std::swap(power, previousPower);
    wasBlank = isBlank;
}

void PhaseTracker::layOut(zarvo::MergedAllocation& memory, int numBins) {
    randomPhasors_ = memory.array<Complex>(numRandomPhasors);
    candidates_.predicted = binArray<Complex>(memory, numBins);
    for (auto* values :
         {&transientness_, &candidates_.magnitudeFactor, &candidates_.priority, &candidates_.offer,
          &candidates_.horizontal, &candidates_.vertical, &candidates_.decay})
        *values = binArray<float>(memory, numBins);
    integrator_.layOut(memory, numBins);
}

void PhaseTracker::configure(const PitchQuality& quality, const ConstantTables& tables, int fftSize,
                             int advance) {
    quality_ = quality;
    tables_ = &tables;
    fftSize_ = fftSize;
    advance_ = advance;
    candidates_.agreement = tables.phaseAgreement;
    horizontalGain_ = portableGainOfDb(quality.horizontalGainDb);
    boostDepth_ = agreementBoost[static_cast<int>(quality.variant)];
    fillRandomPhasors(randomPhasors_);
}

void PhaseTracker::proposePhasors(int quarter, const ShiftedFrame& frame, PhaseHistory& history,
                                  Progress& progress) {
    candidates_.phasor = history.phasors;
    // The smoothing of the transientness waits on itself from bin to bin. Refining the peaks and
    // predicting the phasors on its way up, and proposing the candidates on its way down, use much of
    // the time that it leaves idle. Each way is done in two halves.
    const int numBins = binCount(transientness_);
    const int middle =
        std::min(numBins, std::max(binsPerWideStep, numBins / 2 / binsPerWideStep * binsPerWideStep));
    if (quarter >= 2) {
        const int from = quarter == 2 ? numBins - 1 : middle - 1, to = quarter == 2 ? middle : 0;
        const float threshold = progress.threshold;
        zarvo::runWide([&] {
            transientnessDownwards(transientness_, quality_.transientGainDb, *tables_, progress.smoothing,
                                   from, to,
                                   [&](int first) { proposeCandidates(frame, history, threshold, first); });
        });
        return;
    }
    if (quarter == 0) {
        const float maximum = computePower(frame.linked, history.power);
        progress.threshold = std::max(history.previousMaximum, maximum) * quality_.tolerance * 0.01f;
        history.previousMaximum = maximum;
        history.isBlank = false;

        const int elapsed = previousAdvance_ > 0 ? previousAdvance_ : advance_;
        progress.radiansPerBin = static_cast<float>(elapsed * 2 * std::numbers::pi_v<long double> / fftSize_);
        previousAdvance_ = advance_;
    }
    const float shift = 1 - 1 / frame.ratio, threshold = progress.threshold;
    const float radiansPerBin = progress.radiansPerBin;
    const int from = quarter == 0 ? 0 : middle, to = quarter == 0 ? middle : numBins;
    zarvo::runWide([&] {
        transientnessUpwards(transientness_, frame.cost, frame.binOffset, *tables_, progress.smoothing, from,
                             to, [&](int first) {
                                 refinePeaks(frame, history.power, threshold, shift, first);
                                 predictPhasors(frame.binOffset, radiansPerBin, first);
                             });
    });
}

void PhaseTracker::settlePhasors(int part, int parts, std::span<const Complex> bins, PhaseHistory& history,
                                 Progress& progress, unsigned& randomIndex, std::span<Complex> out) {
    candidates_.phasor = history.phasors;
    if (part == 0) {
        separateQuietBins(history.power, progress.threshold, randomIndex);
        // With no frame behind them, whole stretches of bins tie, and steady partials keep for good the
        // phases that the order of their turns gives them.
        progress.settling = !history.wasBlank;
        if (progress.settling)
            progress.toSettle = integrator_.beginByPeaks(candidates_);
        else
            integrator_.integrateByBins(candidates_, quality_.variant);
    }
    if (progress.settling) {
        // The strongest bins, which settle first, cost the most, and the first part also enters them.
        const auto settledBy = [&](int end) {
            return static_cast<int>(static_cast<float>(progress.toSettle) *
                                    std::pow(static_cast<float>(end) / static_cast<float>(parts), 1.6f));
        };
        const int count =
            part < parts - 1 ? settledBy(part + 1) - settledBy(part) : std::numeric_limits<int>::max();
        progress.settling = !integrator_.settleByPeaks(candidates_, quality_.variant, count);
    }
    if (part == parts - 1)
        rotate(bins, out);
}

/// For the step of bins from `first`.
void PhaseTracker::refinePeaks(const ShiftedFrame& frame, std::span<const float> power, float threshold,
                               float shift, int first) const {
    const float factor = peakFactor[static_cast<int>(quality_.variant)];
    const int last = binCount(power) - 1;
    const int m = std::max(first, 1);
    if (m >= last)
        return;
    const f32x8 neighbours = zarvo::maxLanes(load<f32x8>(power, m - 1), load<f32x8>(power, m + 1));
    const i32x8 isPeak =
        load<f32x8>(power, m) > zarvo::maxLanes(factor * neighbours, splat<f32x8>(threshold));
    if (!zarvo::anyLane(isPeak))
        return;
    for (int bin = m; bin < std::min(first + binsPerWideStep, last); ++bin)
        if (isPeak[bin - m])
            frame.binOffset[bin] -= peakPosition(frame.linked, bin) * shift;
}

/// A partial that was moved by some bins gains that many bins' worth of phase in every frame. For the
/// step of bins from `first`.
[[gnu::always_inline]] inline void PhaseTracker::predictPhasors(std::span<const float> binOffset,
                                                                float radiansPerBin, int first) const {
    const std::span<const Complex> previous = candidates_.phasor;
    store(candidates_.predicted, first,
          load<f32x8>(previous, first) * unitPhasor(load<f32x8>(binOffset, first) * radiansPerBin));
}

/// Each bin either carries its phasor on from the previous frame (horizontal) or restarts at (1, 0).
/// For the step of bins from `first`.
[[gnu::always_inline]] inline void PhaseTracker::proposeCandidates(const ShiftedFrame& frame,
                                                                   const PhaseHistory& history,
                                                                   float threshold, int first) const {
    const ConstantTables& tables = *tables_;
    const Candidates& out = candidates_;
    const int numBins = binCount(history.power);
    const f32x8 power = load<f32x8>(history.power, first);
    if (!zarvo::anyLane(power > threshold))
        return;
    const i32x8 source =
        binAt(binNumbers<f32x8>(first) + 0.5f - load<f32x8>(frame.binOffset, first), numBins - 1);
    const Complex8 previous = load<f32x8>(out.phasor, first);
    const Complex8 predicted = load<f32x8>(out.predicted, first);

    const f32x8 horizontal =
        gather(tables.horizontalWeight, source) * load<f32x8>(history.previousPower, first) * horizontalGain_;
    const f32x8 onset = power * load<f32x8>(transientness_, first);
    const auto fresh = (previous.re == 1) & (previous.im == 0);
    const f32x8 vertical = fresh ? onset * load<f32x8>(tables.freshBinWeight, first) : onset;

    const f32x8 boost = 1 + boostDepth_ * predicted.re;
    const f32x8 forCarrying = boostThreshold * horizontal < vertical ? horizontal * boost : horizontal;
    const f32x8 forRestarting = boostThreshold * vertical < horizontal ? vertical * boost : vertical;
    const auto carries = forCarrying >= forRestarting;
    const f32x8 decay = gather(tables.verticalDecay, source);

    store(out.phasor, first, Complex8{carries ? predicted.re : 1, carries ? predicted.im : 0});
    store(out.magnitudeFactor, first, carries ? 1 : gather(tables.seedGain, source));
    store(out.priority, first, zarvo::maxLanes(forRestarting, forCarrying));
    store(out.offer, first, (carries ? zarvo::maxLanes(horizontal, power) : onset) * decay);
    store(out.horizontal, first, horizontal);
    store(out.vertical, first, vertical);
    store(out.decay, first, decay);
}

/// Gives the quiet bins random phases, and hands the runs between them to the integrator.
void PhaseTracker::separateQuietBins(std::span<const float> power, float threshold, unsigned& randomIndex) {
    const float randomGain =
        static_cast<float>(quality_.overlap) / expectedGainChangeFromUncorrelatedSinudoids[quality_.overlap];
    const int numBins = binCount(power);
    for (int m = 0; m < numBins;) {
        const int first = m;
        while (m < numBins && power[m] > threshold)
            ++m;
        if (m > first)
            integrator_.addRun(first, m - 1);
        for (; m < numBins && !(power[m] > threshold); ++m) {
            candidates_.phasor[m] = randomPhasors_[randomIndex++ % numRandomPhasors];
            candidates_.magnitudeFactor[m] = randomGain;
        }
    }
}

void PhaseTracker::rotate(std::span<const Complex> bins, std::span<Complex> out) const {
    const std::span<const Complex> phasor = candidates_.phasor;
    const std::span<const float> factor = candidates_.magnitudeFactor;
    const int whole = binCount(bins) / binsPerStep * binsPerStep;
    zarvo::runWide([&] {
        forEachStep(0, whole, [&]<class F>(int first) {
            store(out, first, load<F>(bins, first) * load<F>(phasor, first) * load<F>(factor, first));
        });
    });
    for (int m = whole; m < binCount(bins); ++m)
        out[m] = bins[m] * phasor[m] * factor[m];
}

} // namespace varuz
