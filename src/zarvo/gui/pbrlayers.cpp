/*
 * Sizes the painted layers and, after painting, rebuilds the blurred levels of colour and height
 * from level 0.
 */
#include "zarvo/gui/pbrlayers.h"

namespace zarvo {

namespace {

using enum Quality;

// The kernels that make levels 1 and up.
constexpr std::array diffuseKernels = {boxAlphaCovIntoPremul, cubic, cubic, cubic, cubic};
constexpr std::array depthKernels = {box, box, cubic, cubic};

constexpr int depthBorder = 1;
constexpr int depthTrailingSamples = 1;

} // namespace

void PBRLayers::resize(int width, int height) {
    diffuse.size(int(diffuseKernels.size()), width, height);
    depth.size(int(depthKernels.size()), width, height);
    material.size(0, width, height);
    // Sized once more, because only this call asks for the border that regenerateMipmaps fills.
    if (depth.levelCount() > 0)
        depth.level(0).size(width, height, depthBorder, 1, depthTrailingSamples);
}

void PBRLayers::regenerateMipmaps(std::span<const Box> areas) {
    for (const Box area : areas) {
        if (area.empty())
            continue;
        diffuse.regenerate(area, diffuseKernels);
        // The border repeats edge pixels that may just have been painted, so it is renewed before
        // the blurs.
        depth.level(0).replicateBordersTouching(area);
        depth.regenerate(area, depthKernels);
    }
}

} // namespace zarvo
