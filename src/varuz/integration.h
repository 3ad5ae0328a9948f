#pragma once

#include "varuz/binheap.h"
#include "varuz/settings.h"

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
///
/// A settled bin parts the others into runs that can no longer affect each other, and offers reach only
/// the two ends of a run. The strongest bin of a run is therefore an end or a local peak, and only the
/// peaks need to go through the heap.
class PhaseIntegrator {
public:
    void layOut(zarvo::MergedAllocation& memory, int numBins);

    /// Enters the bins `first` to `last`, whose outer neighbours take no part.
    void addRun(const Candidates& bins, int first, int last);

    /// Settles all the bins entered, and forgets them.
    void integrate(const Candidates& bins, Variant variant);

private:
    /// Neighbouring bins that are not settled yet; none when `first` > `last`.
    struct Run {
        int first, last;
    };

    void open(Run run);
    void split(Run& run, int bin);

    BinMaxHeap peaks_;
    std::span<Run> runs_;
    std::span<int> runOfBin_;
    int numRuns_ = 0;
};

} // namespace varuz
