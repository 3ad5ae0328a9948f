#include "varuz/integration.h"

namespace varuz {
namespace {

// An offer earns a bonus for agreeing with a bin's own candidate, if that candidate's weight exceeds the
// threshold's share of the offer. By variant.
constexpr float THRE_HORZ_PLUS_VERT[] = {0.676f, 0.01866f};
constexpr float BUFF_HORZ_PLUS_VERT[] = {0.268714f, 0.04f};
constexpr float THRE_VERT_PLUS_TRANSIENT[] = {0.0239f, 0.015420898f};
constexpr float BUFF_VERT_PLUS_TRANSIENT[] = {0.352137f, 0.39284515f};

/// A bin this many times stronger than an offer does not consider it.
constexpr float hopelessOffer = 4.52864f;

/// Settling a bin is nothing more than making its offers.
class Offers {
public:
    Offers(const Candidates& bins, Variant variant) : bins_(bins), variant_(static_cast<int>(variant)) {}

    void updateVerticalPriorUp(int bin) const { offer(bin, bin + 1); }
    void updateVerticalPriorDown(int bin) const { offer(bin, bin - 1); }

    /// Settles the stronger end of a run, again and again, until both are weaker than `level` or one
    /// bin is left.
    void settleEnds(int& first, int& last, float level) const {
        while (first < last) {
            const float low = bins_.priority[first], high = bins_.priority[last];
            if (std::max(low, high) < level)
                break;
            if (low >= high)
                updateVerticalPriorUp(first++);
            else
                updateVerticalPriorDown(last--);
        }
    }

private:
    [[gnu::always_inline]] void offer(int from, int to) const {
        const float weight = bins_.offer[from];
        const float priority = bins_.priority[to];
        if (priority >= hopelessOffer * weight)
            return;
        const Complex phasor = bins_.phasor[from];
        float claim = weight;
        if (THRE_HORZ_PLUS_VERT[variant_] * weight < bins_.horizontal[to])
            claim *= dot(phasor, bins_.predicted[to]) * BUFF_HORZ_PLUS_VERT[variant_] + bins_.agreement[to];
        if (THRE_VERT_PLUS_TRANSIENT[variant_] * weight < bins_.vertical[to])
            claim *= BUFF_VERT_PLUS_TRANSIENT[variant_] * phasor.re + 1;
        if (priority < claim) {
            bins_.phasor[to] = phasor;
            bins_.magnitudeFactor[to] = 1;
            bins_.priority[to] = claim;
            bins_.offer[to] = weight * bins_.decay[to];
        }
    }

    Candidates bins_;
    int variant_;
};

} // namespace

void PhaseIntegrator::layOut(zarvo::MergedAllocation& memory, int numBins) {
    // Runs, like peaks, are at least a bin apart.
    peaks_.layOut(memory, numBins / 2 + 1);
    runs_ = memory.array<Run>(numBins / 2 + 1);
    runOfBin_ = memory.array<int>(numBins);
    numRuns_ = 0;
}

void PhaseIntegrator::addRun(const Candidates& bins, int first, int last) {
    open({first, last});
    for (int bin = first + 1; bin < last; ++bin)
        if (const float key = bins.priority[bin];
            key > bins.priority[bin - 1] && key >= bins.priority[bin + 1])
            peaks_.append({bin, key});
}

void PhaseIntegrator::integrate(const Candidates& bins, Variant variant) {
    const Offers offers(bins, variant);
    peaks_.heapifywholeHeapRaw();
    while (!peaks_.empty()) {
        const auto [peak, level] = peaks_.pop();
        Run& run = runs_[runOfBin_[peak]];
        // A peak that has become an end, or has been overrun, no longer needs a turn of its own.
        const auto isInside = [&run, peak = peak] { return run.first < peak && peak < run.last; };
        if (isInside())
            offers.settleEnds(run.first, run.last, level);
        if (isInside()) {
            offers.updateVerticalPriorUp(peak);
            offers.updateVerticalPriorDown(peak);
            split(run, peak);
        }
    }
    for (Run run : runs_.first(numRuns_))
        offers.settleEnds(run.first, run.last, 0);
    numRuns_ = 0;
}

void PhaseIntegrator::open(Run run) {
    std::fill_n(&runOfBin_[run.first], run.last + 1 - run.first, numRuns_);
    runs_[numRuns_++] = run;
}

// The shorter side gets the new number, which bounds how often a bin is relabelled.
void PhaseIntegrator::split(Run& run, int bin) {
    const Run below{run.first, bin - 1}, above{bin + 1, run.last};
    const bool belowIsShorter = bin - run.first < run.last - bin;
    run = belowIsShorter ? above : below;
    open(belowIsShorter ? below : above);
}

} // namespace varuz
