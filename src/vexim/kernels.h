#pragma once

// The resampling kernels that the resizer offers.

namespace vexim {

enum class ResizeFilter {
    automatic, ///< for each axis: Mitchell to shrink, Catmull-Rom to enlarge, else point sampling
    box,
    triangle,
    cubicBSpline,
    catmullRom,
    mitchell,
    lanczos2,
    lanczos2_5,
    lanczos3,
    lanczos4,
    mk2013,     ///< Magic Kernel 2013
    mks2013_hs, ///< 11: Magic Kernel Sharp 2013, softened by 14 % of `mk2013`
    mks2013,    ///< Magic Kernel Sharp 2013
    mks2021,    ///< 13: Magic Kernel Sharp 2021
    point,
    custom, ///< the caller's own `ResizeKernel`
};

/// Distances are in pixels of the coarser image, and `scale` is the smaller size over the larger.
struct ResizeKernel {
    float (*weight)(float distance, float scale, void* user) = nullptr;

    /// The distance beyond which the weight counts as 0.
    float (*support)(float scale, void* user) = nullptr;

    void* user = nullptr;
};

/// The kernel of any filter but `automatic` and `custom`.
ResizeKernel kernelOf(ResizeFilter filter);

} // namespace vexim
