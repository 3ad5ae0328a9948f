#pragma once

#include "varuz/integration.h"
#include "varuz/spectrum.h"
#include "varuz/tables.h"

#include <array>

namespace varuz {

/// What one channel of one output bus remembers from frame to frame.
struct PhaseHistory {
    void layOut(zarvo::MergedAllocation& memory, int numBins);
    void reset();
    void beginFrame();

    std::span<Complex> phasors; ///< The rotation that each bin was given.
    std::span<float> power, previousPower;
    float previousMaximum = 0;
    bool isBlank = true;  ///< Nothing has been recorded since `reset`.
    bool wasBlank = true; ///< The same when this frame began.
};

/// One channel of a voice after resampling. All arrays come from `binArray`.
struct ShiftedFrame {
    std::span<const Complex> bins;
    std::span<const Complex> linked; ///< What the decisions are based on: `bins` after stereo linking.
    std::span<float> binOffset;      ///< From `resampleFrame`; refined in place at the peaks.
    std::span<const float> cost;     ///< From `computeCOGCost`, before resampling.
    float ratio;
};

/// Gives every resampled bin the phase that continues its partial from the previous frame. Quiet bins
/// get random phases instead, and onsets keep their own.
class PhaseTracker {
public:
    /// What the work on one channel's phases hands from call to call. The calls for a frame may fall in
    /// different blocks, so the caller keeps this with whatever else its work carries over, and passes
    /// the same one to every call for that frame and channel. Only the integrator's runs and heap,
    /// which are bins' worth, wait in the tracker.
    struct Progress {
        float threshold = 0;     ///< A bin of this power or less is quiet.
        float radiansPerBin = 0; ///< What a partial's phase gains in a frame for each bin it is moved by.
        Smoothing smoothing{};   ///< Where the last quarter left the transientness's smoothing.
        int toSettle = 0;        ///< How many bins the integration by peaks settles in all.
        bool settling = false;   ///< The integration by peaks has bins left to settle.
    };

    void layOut(zarvo::MergedAllocation& memory, int numBins);

    /// Call whenever one of these changes. `tables` must outlive the tracker.
    void configure(const PitchQuality& quality, const ConstantTables& tables, int fftSize, int advance);

    /// Decides each bin's candidates, in four quarters of about equal work, `quarter` counting them from
    /// 0, for the same frame and history: the first part of a frame's phases, which may wait for the next.
    void proposePhasors(int quarter, const ShiftedFrame& frame, PhaseHistory& history, Progress& progress);

    /// Settles the candidates of the same frame and history in `parts` calls of about equal work, `part`
    /// counting them from 0; the last writes `bins`, rotated, to the first `bins.size()` bins of `out`.
    /// `randomIndex` moves on by one per quiet bin.
    void settlePhasors(int part, int parts, std::span<const Complex> bins, PhaseHistory& history,
                       Progress& progress, unsigned& randomIndex, std::span<Complex> out);

private:
    void refinePeaks(const ShiftedFrame& frame, std::span<const float> power, float threshold, float shift,
                     int first) const;
    void predictPhasors(std::span<const float> binOffset, float radiansPerBin, int first) const;
    void proposeCandidates(const ShiftedFrame& frame, const PhaseHistory& history, float threshold,
                           int first) const;
    void separateQuietBins(std::span<const float> power, float threshold, unsigned& randomIndex);
    void rotate(std::span<const Complex> bins, std::span<Complex> out) const;

    PitchQuality quality_;
    const ConstantTables* tables_ = nullptr;
    int fftSize_ = 0;
    int advance_ = 0;
    int previousAdvance_ = 0;
    float horizontalGain_ = 1;
    float boostDepth_ = 0;

    std::span<Complex> randomPhasors_;
    std::span<float> transientness_;
    Candidates candidates_; ///< Its phasors are those of the history that each call is given, written over.
    PhaseIntegrator integrator_;
};

} // namespace varuz
