#pragma once

// Delay lines that run side by side as lanes, each with a fractional delay of its own.

#include "zarvo/core/vec.h"
#include "zarvo/core/widelanes.h"

#include <bit>

namespace tarsin {

/// The plate's delays are counted in samples of the rate that its design was published for.
inline constexpr int referenceRate = 29761;
inline constexpr double secondsPerReferenceSample = 1.0 / referenceRate;

/// One ring for each lane of `V`, all fed together. Delays are in samples, 0 being the newest. One that
/// is too long gives the wrong sample but never leaves the ring. Allocates in `resize` only.
template <class V>
class LaneDelay {
public:
    /// The samples on either side of a delay, and how far the delay lies from the newer one.
    struct Neighbours {
        V newer, older, fraction;
    };

    /// Clears the rings.
    void resize(double longestDelay) {
        mask_ = std::bit_ceil(std::size_t(longestDelay) + padding) - 1;
        stride_ = mask_ + 1 + padding;
        newest_ = 0;
        samples_.assign(lanes * stride_, 0);
    }

    void feed(V x) {
        newest_ = (newest_ + 1) & mask_;
        store(newest_, x);
        if (newest_ < padding) [[unlikely]]
            store(newest_ + mask_ + 1, x);
    }

    /// Adds `weight` times what one lane held at `delay` as each of the latest frames was fed.
    void addTap(std::span<double> sum, int lane, int delay, double weight) const {
        const double* ring = &samples_[lane * stride_];
        std::size_t position = newest_ + 1 - sum.size() - delay;
        const auto next = [&](std::size_t count) {
            return ring + (std::exchange(position, position + count) & mask_);
        };
        std::size_t i = 0;
        for (; i + lanes <= sum.size(); i += lanes)
            zarvo::storeLanes(&sum[i],
                              zarvo::loadLanes<V>(&sum[i]) + weight * zarvo::loadLanes<V>(next(lanes)));
        for (; i < sum.size(); ++i)
            sum[i] += weight * *next(1);
    }

    Neighbours around(V delay) const {
        using Whole = std::conditional_t<lanes == 2, zarvo::i32x2, zarvo::i32x4>;
        const auto whole = zarvo::convertLanes<Whole>(delay);
        const Whole older = (int(newest_) - 1 - whole) & int(mask_);
        const auto pair = [&](int lane) {
            return zarvo::loadLanes<zarvo::f64x2>(&samples_[lane * stride_ + unsigned(older[lane])]);
        };
        const V fraction = delay - zarvo::convertLanes<V>(whole);
        if constexpr (lanes == 2) {
            return {zarvo::oddLanes(pair(0), pair(1)), zarvo::evenLanes(pair(0), pair(1)), fraction};
        } else {
            const V a = zarvo::joinHalves(pair(0), pair(2)), b = zarvo::joinHalves(pair(1), pair(3));
            return {__builtin_shufflevector(a, b, 1, 5, 3, 7), __builtin_shufflevector(a, b, 0, 4, 2, 6),
                    fraction};
        }
    }

    V readLinear(V delay) const {
        const auto [newer, older, fraction] = around(delay);
        return newer + (older - newer) * fraction;
    }

private:
    static constexpr int lanes = zarvo::laneCount<V>;
    // Repeats a ring's first samples, so that a short run never wraps, and keeps the rings out of each
    // other's cache sets.
    static constexpr std::size_t padding = 8;

    void store(std::size_t position, V x) {
#pragma GCC unroll 4
        for (int lane = 0; lane < lanes; ++lane)
            samples_[lane * stride_ + position] = x[lane];
    }

    zarvo::Vec<double> samples_;
    std::size_t newest_ = 0, mask_ = 0, stride_ = 0;
};

/// A `LaneDelay` read through a first-order allpass, which, unlike a linear read, does not dull what
/// passes it again and again. Read it exactly once per sample.
template <class V>
class alignas(zarvo::wideAlignment) InterpolatedDelay {
public:
    void resize(double longestDelay) {
        ring_.resize(longestDelay);
        last_ = V{};
    }

    V read(V delay) {
        const auto [newer, older, fraction] = ring_.around(delay);
        return last_ = (1 - fraction) / (1 + fraction) * (newer - last_) + older;
    }

    /// Exact at whole delays, and somewhat short between them.
    V readRoughly(V delay) {
        const auto [newer, older, fraction] = ring_.around(delay);
        return last_ = (1 - fraction) * (newer - last_) + older;
    }

    void feed(V x) { ring_.feed(x); }
    const LaneDelay<V>& ring() const { return ring_; }

private:
    V last_{};
    LaneDelay<V> ring_;
};

/// The junction that makes a delay into a Schroeder allpass.
template <class V>
struct AllpassStep {
    V toDelay, output;

    AllpassStep(V input, V delayed, V gain)
        : toDelay(input - gain * delayed), output((1 - gain * gain) * delayed + gain * input) {}
};

} // namespace tarsin
