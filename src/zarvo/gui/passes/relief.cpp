// The passes that read the depth layer.

#include "zarvo/gui/passes/passes.h"

namespace zarvo {

using namespace shading;

namespace {

// The slope is that of a plane fitted to three by three heights.
constexpr float heightUnit = 1 / 4655.0f;
constexpr float sideWeight = 0.118115529f;
constexpr float cornerWeight = 0.0366069488f;
// Equals 2 * sideWeight + 4 * cornerWeight, so a rise of 4655 per pixel tilts the normal by 45
// degrees. New weights need a new lift to keep that scale.
constexpr float normalLift = 0.382658839f; // the larger, the flatter the surface seems
constexpr float curvatureUnit = 1 / 256.0f;

constexpr int occlusionLevels = 4;
constexpr float fullOcclusionDepth = 23040; // below the surroundings

constexpr float fullShadowHeight = 15360; // above the ray to the lamp
constexpr float leftShadowShare = 0.7f;

/// The share in the light of the neighbours 1 to 10 steps up the right diagonal. Together with those on
/// the left they sum to 1.
constexpr auto shadowWeights = [] {
    constexpr float falloff = 0.78f;
    std::array<float, 10> weights{};
    // The first entry is already one falloff down, 0.1412. The ten sum to 0.588, which is 1 / (1 +
    // leftShadowShare), so a change to the falloff, the count or that share needs a new start
    // value.
    float weight = 0.181000292f;
    for (float& entry : weights)
        entry = weight *= falloff;
    return weights;
}();

} // namespace

void PassComputeNormal::render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) {
    const ImageRef<const L16> depth = buffers.depth.level(0);
    TileImages& images = buffers.tileImages[threadIndex];

    forEachQuad(tile, [&](Quad q) {
        const auto threeAcross = [&](int y) {
            // Starts one pixel before the row and takes in the border on both sides; the 1 in the
            // index below undoes that shift. Rows -1 and `height` are read too.
            const std::span withBorder(depth.scanline(y) - 1, depth.width + 2);
            const auto at = [&](int dx) { return toFloats(loadQuad(withBorder, 1 + q.x + dx)); };
            return std::array{at(-1), at(0), at(1)};
        };
        const auto [a, b, c] = threeAcross(q.y - 1);
        const auto [d, e, f] = threeAcross(q.y);
        const auto [g, h, i] = threeAcross(q.y + 1);

        const f32x4 slopeX = heightUnit * (sideWeight * (f - d) + cornerWeight * ((c - a) + (i - g)));
        const f32x4 slopeY = heightUnit * (sideWeight * (h - b) + cornerWeight * ((g - a) + (i - c)));
        // Rows count downwards but the normal's y points up, so only x changes sign. The constant
        // lift keeps the length above zero for `unit`.
        images.normals[q.index] = unit({-slopeX, slopeY, splat<f32x4>(normalLift)});

        // A second difference, zero on any even slope. A ridge one pixel wide and 256 high gives
        // -1536 / 256 = -6, and so a curvature of 36; a groove gives the same.
        const f32x4 bendX = ((a + d + g) - 2 * (b + e + h) + (c + f + i)) * curvatureUnit;
        const f32x4 bendY = ((a + b + c) - 2 * (d + e + f) + (g + h + i)) * curvatureUnit;
        images.curvature[q.index] = bendX * bendX + bendY * bendY;
    });
}

void PassAmbientOcclusion::resizeBuffers(int, int, int maxTileWidth, int maxTileHeight) {
    for (Scratch& scratch : scratch_) {
        scratch.magnifier.resize(maxTileWidth, maxTileHeight);
        scratch.sumOfBlurs.resize(quadsAcross(maxTileWidth) * maxTileHeight);
    }
}

void PassAmbientOcclusion::render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) {
    const Surface surface(buffers);
    TileImages& images = buffers.tileImages[threadIndex];
    Scratch& scratch = scratch_[threadIndex];

    // Needed because `forEachSample` visits nothing when its samples are all zero, and the sums of
    // the previous tile would remain.
    forEachQuad(tile, [&](Quad q) { scratch.sumOfBlurs[q.index] = f32x4{}; });
    for (int level = 1; level <= occlusionLevels; ++level)
        scratch.magnifier.forEachSample<linearTaps>(
            buffers.depth, level, tile, [&](Quad q, f32x4 blur) { scratch.sumOfBlurs[q.index] += blur; });

    forEachQuad(tile, [&](Quad q) {
        const f32x4 surroundings = scratch.sumOfBlurs[q.index] * (1.0f / occlusionLevels);
        // A pixel 11520 below its surroundings gets half the light, and one 23040 or more below
        // gets none. Standing higher adds nothing.
        const f32x4 exposure =
            saturate(1 + (surface.height(q.x, q.y) - surroundings) * (1 / fullOcclusionDepth));
        images.lighting[q.index] += surface.baseColor(q) * (exposure * ambient);
    });
}

void PassObliqueShadowLight::render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) {
    const Surface surface(buffers);
    TileImages& images = buffers.tileImages[threadIndex];

    forEachQuad(tile, [&](Quad q) {
        const f32x4 height = surface.height(q.x, q.y);
        f32x4 light = {};
#pragma GCC unroll 10
        for (int steps = 1; steps <= int(shadowWeights.size()); ++steps) {
            const f32x4 ray = height + float(steps);
            const auto passing = [&](int dx) {
                // A neighbour 7680 above the ray lets half its share through. Heights are read up
                // to ten pixels up and to either side, so a change of depth alters the light that
                // far below it.
                return saturate(1 + (ray - surface.height(q.x + dx, q.y - steps)) * (1 / fullShadowHeight));
            };
            light += shadowWeights[steps - 1] * (passing(steps) + leftShadowShare * passing(-steps));
        }
        images.lighting[q.index] += surface.baseColor(q) * color * light;
    });
}

} // namespace zarvo
