// The passes that light by the surface's normal and material.

#include "zarvo/core/lanemath.h"
#include "zarvo/gui/passes/passes.h"

#include <cmath>

namespace zarvo {

using namespace shading;

namespace {

// How far a surface must face the directional lamp to get any light, where 0.5 is edge-on.
constexpr float smoothTerminator = 0.24f;
constexpr float roughWrap = 0.5f;

constexpr float exponentLogRange = 5.5f; // from the roughest surface to the smoothest
// The roughest surface's sharpness is their product. The table applies them one after the other:
// their product, rounded first, would move some entries by a step of the last bit.
constexpr float exponentScale = 0.8f, exponentGain = 2.8f;
constexpr float highlightSpread = 0.00004f; // per unit of curvature
constexpr float highlightGain = 10;
constexpr float metalDimming = 0.5f;
constexpr float leastAlignment = 0.001f; // keeps the logarithm finite

constexpr int skyboxMaxLevel = 12;
constexpr float roughestSkyLevel = 6;
constexpr float skySpread = 0.00001f; // per unit of curvature and pixel of the sky

/// The colours of a quad, from those of its four pixels.
QuadVector transpose(const std::array<f32x4, quadWidth>& pixels) {
    const auto channel = [&](int index) { return gather([&](int lane) { return pixels[lane][index]; }); };
    return {channel(0), channel(1), channel(2)};
}

} // namespace

void PassDirectionalLight::render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) {
    const Surface surface(buffers);
    TileImages& images = buffers.tileImages[threadIndex];

    forEachQuad(tile, [&](Quad q) {
        const f32x4 facing = dot(images.normals[q.index], direction) * 0.5f + 0.5f;
        const f32x4 terminator = smoothTerminator - surface.roughness(q) * roughWrap;
        const f32x4 light = (facing - terminator) / (1 - terminator); // negative beyond it, and darkens
        images.lighting[q.index] += surface.baseColor(q) * color * light;
    });
}

PassSpecularLight::PassSpecularLight(const MultipassCompositor& compositor) : CompositorPass(compositor) {
    for (std::size_t i = 0; i < exponentTable_.size(); ++i)
        exponentTable_[i] = std::exp(exponentLogRange * (1 - float(i) / 255)) * exponentScale * exponentGain;
}

void PassSpecularLight::resizeBuffers(int, int, int maxTileWidth, int maxTileHeight) {
    for (Vec<Lobe>& lobes : lobes_)
        lobes.resize(quadsAcross(maxTileWidth) * maxTileHeight);
}

// Two short loops rather than a long one, so that the processor can overlap their iterations.
void PassSpecularLight::render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) {
    const Surface surface(buffers);
    TileImages& images = buffers.tileImages[threadIndex];
    Vec<Lobe>& lobes = lobes_[threadIndex];

    forEachQuad(tile, [&](Quad q) {
        const QuadVector halfway = unit(surface.toEye(q) + direction);
        const f32x4 alignment = maxLanes(dot(images.normals[q.index], halfway), splat<f32x4>(leastAlignment));

        // A curved pixel holds many normals: its highlight is wider and dimmer, and does not sparkle.
        const u32x4 roughness = surface.roughnessByte(q);
        const f32x4 flatExponent = gather([&](int lane) { return exponentTable_[roughness[lane]]; });
        const f32x4 exponent =
            flatExponent / (images.curvature[q.index] * flatExponent * highlightSpread + 1);
        lobes[q.index] = {alignment, exponent, (exponent + 1) / (flatExponent + 1)};
    });

    forEachQuad(tile, [&](Quad q) {
        const Lobe& lobe = lobes[q.index];
        const f32x4 gloss =
            (1 - metalDimming * surface.metalness(q)) * (1 - surface.roughness(q)) * surface.specular(q);
        const f32x4 highlight =
            highlightGain * gloss * lobe.normalization * powLanes(lobe.alignment, lobe.exponent);
        images.lighting[q.index] += surface.baseColor(q) * color * highlight;
    });
}

void PassSkyboxReflections::setSkybox(OwnedImage<RGBA> skybox) {
    skybox_ = Mipmap<RGBA>(skyboxMaxLevel, std::move(skybox));
    skybox_.generateMipmaps(Quality::box);
}

void PassSkyboxReflections::render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) {
    if (skybox_.levelCount() == 0)
        return;
    const Surface surface(buffers);
    TileImages& images = buffers.tileImages[threadIndex];
    const auto skyWidth = float(skybox_.level(0).width), skyHeight = float(skybox_.level(0).height);

    forEachQuad(tile, [&](Quad q) {
        const f32x4 metalness = surface.metalness(q);
        if (!anyLane(metalness))
            return;
        const QuadVector normal = images.normals[q.index], toEye = surface.toEye(q);
        const QuadVector mirrored = toEye - normal * (2 * dot(normal, toEye));
        const f32x4 u = (0.5f - 0.5f * mirrored.x) * (skyWidth - 1) + 0.5f;
        const f32x4 v = (0.5f + 0.5f * mirrored.y) * (skyHeight - 1) + 0.5f;

        const f32x4 skyPixelsSeen = 1 + images.curvature[q.index] * (skyWidth * skyHeight * skySpread);
        const f32x4 level = surface.roughness(q) * roughestSkyLevel + 0.5f * roughLog2Lanes(skyPixelsSeen);

        const auto skyAt = [&](int lane) {
            return skybox_.linearMipmapSample(level[lane], u[lane], v[lane]);
        };
        const QuadVector sky = transpose({skyAt(0), skyAt(1), skyAt(2), skyAt(3)});
        images.lighting[q.index] += surface.baseColor(q) * sky * (metalness * (amount * byteToUnit));
    });
}

} // namespace zarvo
