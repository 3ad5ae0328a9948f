// The passes that act on light as a lens and a film would.

#include "zarvo/gui/passes/bluenoise.h"
#include "zarvo/gui/passes/passes.h"

namespace zarvo {

using namespace shading;

namespace {

constexpr float glowPerLevel = 0.00134f;
constexpr int lastLinearLevel = 3; // beyond it, the creases of linear interpolation would show
constexpr float ditherDepth = 0.003f;

constexpr vec3 luminanceWeights = {0.212655f, 0.715158f, 0.072187f};

QuadVector positivePart(const QuadVector& v) {
    return {maxLanes(v.x, f32x4{}), maxLanes(v.y, f32x4{}), maxLanes(v.z, f32x4{})};
}

/// A gain near 1 that hides the bands in a faint, wide glow.
f32x4 dither(Quad q) {
    // Looks the noise up by the pixel's place in the UI, not in the tile, so that the pattern runs
    // on across tiles and a pixel redrawn alone gets the same gain.
    const auto noiseAt = [&](unsigned lane) {
        return BLUE_NOISE_16x16[(q.x + lane) % noiseSide][q.y % noiseSide];
    };
    // A noise value of 0 gives a gain of 0.6175 and one of 255 gives 1.3825, evenly about 1.
    return 1 + (toFloats(gather<u32x4>(noiseAt)) - 127.5f) * ditherDepth;
}

} // namespace

void PassEmissiveContribution::resizeBuffers(int, int, int maxTileWidth, int maxTileHeight) {
    for (auto& magnifier : magnifiers_)
        magnifier.resize(maxTileWidth, maxTileHeight);
}

void PassEmissiveContribution::render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) {
    TileImages& images = buffers.tileImages[threadIndex];
    Magnifier<RGBA>& magnifier = magnifiers_[threadIndex];

    const auto addGlow = [&](Quad q, const QuadVector& glow) {
        // Samples come on the 0 to 255 scale, so a full channel adds 255 * 0.00134, about 0.34,
        // for each level.
        images.lighting[q.index] += glow * glowPerLevel;
    };
    // Cubic interpolation dips below zero beside a bright spot.
    const auto addSmoothGlow = [&](Quad q, const QuadVector& glow) { addGlow(q, positivePart(glow)); };
    const auto addDitheredGlow = [&](Quad q, const QuadVector& glow) { addSmoothGlow(q, glow * dither(q)); };

    for (int level = 1; level <= lastLinearLevel; ++level)
        magnifier.forEachSample<linearTaps>(buffers.diffuse, level, tile, addGlow);
    magnifier.forEachSample<cubicTaps>(buffers.diffuse, lastLinearLevel + 1, tile, addSmoothGlow);
    magnifier.forEachSample<cubicTaps>(buffers.diffuse, lastLinearLevel + 2, tile, addDitheredGlow);
}

void PassClampAndConvertTo8bit::render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) {
    const TileImages& images = buffers.tileImages[threadIndex];

    forEachQuad(tile, [&](Quad q) {
        const QuadVector light = images.lighting[q.index];
        const QuadVector excess = positivePart(light - vec3{threshold, threshold, threshold});
        // With the default settings, light of (1.5, 1, 1) has an excess of (0.5, 0, 0) with
        // luminance 0.106, and each channel gains 0.0106.
        const f32x4 bleed = dot(excess, luminanceWeights) * (ratio / 3);

        const auto toByte = [&](f32x4 value, int channel) {
            // The sum may be negative, since the directional light darkens what faces away from
            // it. It is cut to 0 only here, after the other lights have been added.
            return asChannel(clampLanes((value + bleed) * 255.99f, 0.0f, 255.0f), channel);
        };
        const u32x4 pixels =
            toByte(light.x, 0) | toByte(light.y, 1) | toByte(light.z, 2) | toLane(RGBA{.a = 255});
        // The row ends at the tile's edge because the last quad may reach past it, into pixels
        // that are not this tile's to write.
        storeQuad(buffers.target.row(q.y).first(tile.x2), q.x, pixels);
    });
}

} // namespace zarvo
