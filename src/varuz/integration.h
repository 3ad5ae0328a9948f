#pragma once

#include "varuz/binheap.h"
#include "varuz/settings.h"

#include <limits>

namespace varuz {

/// What every bin would do if left to itself, and how firmly. The integration overwrites the first four
/// where a neighbour knows better.
struct Candidates {
    std::span<Complex> phasor;
    std::span<float> magnitudeFactor;
    std::span<float> priority; ///< The strongest bin settles first.
    std::span<float> offer;    ///< The weight with which it then offers its phasor to its neighbours.

    std::span<Complex> predicted;     ///< The previous frame's phasor, moved on by one frame.
    std::span<float> horizontal;      ///< The weight of that prediction.
    std::span<float> vertical;        ///< The weight of restarting at (1, 0).
    std::span<float> decay;           ///< What is left of an accepted offer when it is passed on.
    std::span<const float> agreement; ///< The bonus of an offer that contests the prediction.
};

/// Phase-gradient heap integration: settles bins from the strongest down, each offering its phasor to
/// its neighbours, so that the bins of one partial turn together.
class PhaseIntegrator {
public:
    void layOut(zarvo::MergedAllocation& memory, int numBins);

    /// Enters the bins `first` to `last`, whose outer neighbours take no part.
    void addRun(int first, int last);

    /// Settles all the bins entered, and forgets them. Every bin goes through the heap.
    void integrateByBins(const Candidates& bins, Variant variant);

    /// The same result several times faster, except that bins of equal priority may swap turns.
    ///
    /// A settled bin parts the others into runs that can no longer affect each other, and offers reach
    /// only the two ends of a run. The strongest bin of a run is therefore an end or a local peak, and
    /// only the peaks need the heap.
    void integrateByPeaks(const Candidates& bins, Variant variant) {
        beginByPeaks(bins);
        settleByPeaks(bins, variant, std::numeric_limits<int>::max());
    }

    /// `integrateByPeaks` in parts, each a whole number of peaks: this enters the peaks, and returns how
    /// many bins wait to be settled.
    int beginByPeaks(const Candidates& bins);

    /// Goes on until at least `bins` more bins have been settled, or all of them; returns whether
    /// they all have. Then the bins are forgotten.
    bool settleByPeaks(const Candidates& bins, Variant variant, int count);

private:
    /// Neighbouring bins that are not settled yet.
    struct Run {
        int first, last;
    };

    void appendPeaks(std::span<const float> priority, Run run);
    void split(Run& run, int bin);

    BinMaxHeap heap_;
    std::span<Run> runs_;
    std::span<int> runOfBin_;
    int numRuns_ = 0;
    int runsLeft_ = 0; ///< Once the heap is empty, the runs from here on still have bins to settle.
};

} // namespace varuz
