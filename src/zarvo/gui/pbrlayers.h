#pragma once

#include "zarvo/graphics/mipmap.h"

#include <span>

namespace zarvo {

/// What widgets paint for the compositor to light. They paint level 0; the levels after it are the
/// blurs that occlusion and glow are made from.
struct PBRLayers {
    /// The base colour, with the emissive strength as alpha. From level 1 on it is the emitted light.
    Mipmap<RGBA> diffuse;
    /// The height above the background. Level 0 has a border that repeats its edges.
    Mipmap<L16> depth;
    /// Roughness as red, metalness as green and the strength of highlights as blue.
    Mipmap<RGBA> material;

    /// Keeps the pixels when the size is the same.
    void resize(int width, int height);

    /// Brings the blurs and the border up to date after `areas` of level 0 have been painted.
    void regenerateMipmaps(std::span<const Box> areas);
};

} // namespace zarvo
