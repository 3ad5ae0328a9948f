#pragma once

#include <span>

namespace tarsin {

/// Softens sibilance before it can ring in the tank. The fast-moving part of the signal is divided by a
/// factor that jumps up when slope and curvature are both large, and then relaxes towards 1.
class Deess {
public:
    void initialize(double sampleRate);

    /// In place. `mix` runs from 0 (untouched) to 1.
    void nextBuffer(std::span<double> io, double mix);

private:
    struct Follower {
        double smoothed = 0;
        double reduction = 1;
    };

    double nextSample(double x);
    double harshnessOf(double x);
    double nextReduction(double reduction, double harshness) const;

    double intensity_ = 0, smoothing_ = 0;
    double x1_ = 0, x2_ = 0;
    Follower current_, other_; // they take turns, sample by sample
};

} // namespace tarsin
