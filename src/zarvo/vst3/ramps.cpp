/*
 * Turns the points of each automated parameter into one value per slice start plus one for the
 * block's end. `beginBlock` must come first, as it sets the grid that `add` fills.
 */
#include "zarvo/vst3/ramps.h"

namespace zarvo::vst3 {

Ramps::Ramps(int parameterCount) {
    constexpr int usualSlices = 16;
    ids_.reserve(parameterCount);
    values_.reserve(parameterCount * (usualSlices + 1));
}

void Ramps::beginBlock(int slices, int sliceFrames) {
    slices_ = slices;
    sliceFrames_ = sliceFrames;
    ids_.clear();
    values_.clear();
}

void Ramps::add(ParamID id, double current, IParamValueQueue& queue) {
    ids_.pushBack(id);
    // The current value is taken to lie just before the block: from 0 to a point of 1 at offset
    // 127, the slope is 1/128.
    double lastOffset = -1, lastValue = current;
    int slice = 0;
    forEachPoint(queue, [&](double offset, double value) {
        const double slope = offset != lastOffset ? (value - lastValue) / (offset - lastOffset) : 0;
        const double intercept = lastValue - lastOffset * slope;
        for (; slice < slices_ && slice * sliceFrames_ < offset; ++slice)
            values_.pushBack(slice * sliceFrames_ * slope + intercept);
        lastOffset = offset;
        lastValue = value;
    });
    for (; slice <= slices_; ++slice)
        values_.pushBack(lastValue);
}

} // namespace zarvo::vst3
