#pragma once

#include "zarvo/core/vec.h"
#include "zarvo/vst3/abi/events.h"

namespace zarvo::vst3 {

/// Calls `visit(sampleOffset, value)` for each point that the queue can deliver.
template <class Visit>
void forEachPoint(IParamValueQueue& queue, Visit&& visit) {
    for (int32 index = 0, count = queue.getPointCount(); index < count; ++index) {
        int32 offset;
        double value;
        if (queue.getPoint(index, offset, value) == kResultOk)
            visit(offset, value);
    }
}

/// One block's automation, sampled at the start of each slice and once more after the last.
/// Audio thread; allocates only for more automation than any block before.
class Ramps {
public:
    /// Makes room for the usual at once.
    explicit Ramps(int parameterCount);

    void beginBlock(int slices, int sliceFrames);

    /// Joins the queue's points with straight lines. The first starts at `current`, a sample before the
    /// block.
    void add(ParamID id, double current, IParamValueQueue& queue);

    /// Calls `set(id, value)` for each ramp, in the host's order. `slice` may be one past the last.
    template <class Set>
    void apply(int slice, Set&& set) const {
        for (std::size_t ramp = 0; ramp < ids_.size(); ++ramp)
            set(ids_[ramp], values_[ramp * (slices_ + 1) + slice]);
    }

private:
    int slices_ = 0, sliceFrames_ = 0;
    Vec<ParamID> ids_;
    Vec<double> values_;
};

} // namespace zarvo::vst3
