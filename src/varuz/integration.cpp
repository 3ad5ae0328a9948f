#include "varuz/integration.h"

#include <bit>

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

    /// These return whether the neighbour took the offer.
    [[gnu::always_inline]] bool updateVerticalPriorUp(int bin) const {
        return offer(endAt(bin), bin + 1).took;
    }
    [[gnu::always_inline]] bool updateVerticalPriorDown(int bin) const {
        return offer(endAt(bin), bin - 1).took;
    }

    /// Settles the stronger end of a run, again and again, until both are weaker than `level` or one
    /// bin is left.
    void settleEnds(int& first, int& last, float level) const {
        // Each offer decides the next from the same end, so the ends are carried from one to the next
        // rather than read back from where they were just written.
        End low = endAt(first), high = endAt(last);
        while (low.bin < high.bin) {
            if (std::max(low.priority, high.priority) < level)
                break;
            if (low.priority >= high.priority)
                low = offer(low, low.bin + 1);
            else
                high = offer(high, high.bin - 1);
        }
        first = low.bin;
        last = high.bin;
    }

private:
    /// A bin as its next neighbour will see it.
    struct End {
        int bin;
        float priority, weight;
        Complex phasor;
        bool took = false; ///< Whether the bin took the offer that made it this.
    };

    [[gnu::always_inline]] End endAt(int bin) const {
        return {bin, bins_.priority[bin], bins_.offer[bin], bins_.phasor[bin]};
    }

    /// Returns the neighbour `to` as it stands afterwards.
    [[gnu::always_inline]] End offer(const End& from, int to) const {
        const float weight = from.weight;
        const float priority = bins_.priority[to];
        if (priority >= hopelessOffer * weight)
            return endAt(to);
        const Complex phasor = from.phasor;
        float claim = weight;
        if (THRE_HORZ_PLUS_VERT[variant_] * weight < bins_.horizontal[to])
            claim *= dot(phasor, bins_.predicted[to]) * BUFF_HORZ_PLUS_VERT[variant_] + bins_.agreement[to];
        if (THRE_VERT_PLUS_TRANSIENT[variant_] * weight < bins_.vertical[to])
            claim *= BUFF_VERT_PLUS_TRANSIENT[variant_] * phasor.re + 1;
        if (!(priority < claim))
            return endAt(to);
        const End taken{to, claim, weight * bins_.decay[to], phasor, true};
        bins_.phasor[to] = phasor;
        bins_.magnitudeFactor[to] = 1;
        bins_.priority[to] = claim;
        bins_.offer[to] = taken.weight;
        return taken;
    }

    Candidates bins_;
    int variant_;
};

} // namespace

void PhaseIntegrator::layOut(zarvo::MergedAllocation& memory, int numBins) {
    heap_.layOut(memory, numBins);
    runs_ = memory.array<Run>(numBins / 2 + 1); // they are at least a bin apart
    runOfBin_ = binArray<int>(memory, numBins);
    numRuns_ = 0;
}

void PhaseIntegrator::addRun(int first, int last) {
    int* const labels = runOfBin_.data();
    const int label = numRuns_++;
    runs_[label] = {first, last};
    int bin = first;
    for (; bin + binsPerStep <= last; bin += binsPerStep)
        zarvo::storeLanes(labels + bin, zarvo::splat<i32x4>(label));
    std::fill(labels + bin, labels + last + 1, label);
}

void PhaseIntegrator::integrateByBins(const Candidates& bins, Variant variant) {
    for (const Run run : runs_.first(std::exchange(numRuns_, 0)))
        for (int bin = run.first; bin <= run.last; ++bin)
            heap_.append({bin, bins.priority[bin]});
    heap_.heapifywholeHeapRaw();

    const Offers offers(bins, variant);
    while (!heap_.empty()) {
        const int bin = heap_.pop().bin;
        if (bin + 1 < binCount(bins.priority) && heap_.contains(bin + 1) && offers.updateVerticalPriorUp(bin))
            heap_.raise({bin + 1, bins.priority[bin + 1]});
        if (bin > 0 && heap_.contains(bin - 1) && offers.updateVerticalPriorDown(bin))
            heap_.raise({bin - 1, bins.priority[bin - 1]});
    }
}

int PhaseIntegrator::beginByPeaks(const Candidates& bins) {
    int entered = 0;
    for (const Run run : runs_.first(numRuns_)) {
        appendPeaks(bins.priority, run);
        entered += run.last - run.first + 1;
    }
    heap_.heapifywholeHeapRaw();
    runsLeft_ = 0;
    return entered;
}

bool PhaseIntegrator::settleByPeaks(const Candidates& bins, Variant variant, int count) {
    const Offers offers(bins, variant);
    int settled = 0;
    while (!heap_.empty() && settled < count) {
        const BinMaxHeap::Entry peak = heap_.pop();
        Run& run = runs_[runOfBin_[peak.bin]];
        const int size = run.last - run.first;
        // A peak that has become an end, or has been overrun, no longer needs a turn of its own.
        const auto isInside = [&] { return run.first < peak.bin && peak.bin < run.last; };
        if (isInside())
            offers.settleEnds(run.first, run.last, peak.key);
        settled += size - (run.last - run.first);
        if (isInside()) {
            offers.updateVerticalPriorUp(peak.bin);
            offers.updateVerticalPriorDown(peak.bin);
            split(run, peak.bin);
            ++settled;
        }
    }
    for (; runsLeft_ < numRuns_ && settled < count; ++runsLeft_) {
        Run& run = runs_[runsLeft_];
        settled += run.last - run.first + 1;
        offers.settleEnds(run.first, run.last, 0);
    }
    if (!heap_.empty() || runsLeft_ < numRuns_)
        return false;
    numRuns_ = 0;
    return true;
}

void PhaseIntegrator::appendPeaks(std::span<const float> priority, Run run) {
    for (int first = run.first + 1; first < run.last; first += binsPerStep) {
        const f32x4 key = load(priority, first);
        const i32x4 isPeak = (key > load(priority, first - 1)) & (key >= load(priority, first + 1));
        for (unsigned bits = zarvo::laneBits(isPeak); bits != 0; bits &= bits - 1)
            if (const int bin = first + std::countr_zero(bits); bin < run.last)
                heap_.append({bin, priority[bin]});
    }
}

// The shorter side gets the new label, which bounds how often a bin is relabelled.
void PhaseIntegrator::split(Run& run, int bin) {
    if (bin - run.first < run.last - bin)
        addRun(std::exchange(run.first, bin + 1), bin - 1);
    else
        addRun(bin + 1, std::exchange(run.last, bin - 1));
}

} // namespace varuz
