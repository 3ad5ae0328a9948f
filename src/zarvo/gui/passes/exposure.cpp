// The passes that act on light as a lens and a film would.

#include "zarvo/gui/passes/passes.h"

namespace zarvo {

using namespace shading;

namespace {

constexpr float glowPerLevel = 0.00134f;
constexpr int lastLinearLevel = 3; // beyond it, the creases of linear interpolation would show
constexpr float ditherDepth = 0.003f;

constexpr int noiseSide = 16;

/// Column after column.
constexpr std::uint8_t BLUE_NOISE_16x16[noiseSide][noiseSide] = {
    {127, 194, 167, 79, 64, 173, 22, 83, 167, 105, 119, 250, 201, 34, 214, 145},
    {233, 56, 13, 251, 203, 124, 243, 42, 216, 34, 73, 175, 133, 64, 185, 73},
    {93, 156, 109, 144, 34, 98, 153, 138, 187, 238, 155, 46, 13, 102, 247, 0},
    {28, 180, 46, 218, 183, 13, 212, 69, 13, 92, 126, 228, 211, 161, 117, 197},
    {134, 240, 121, 75, 234, 88, 53, 170, 109, 204, 59, 22, 86, 141, 38, 222},
    {81, 205, 13, 59, 160, 198, 129, 252, 0, 147, 176, 193, 244, 71, 173, 56},
    {22, 168, 104, 139, 22, 114, 38, 220, 101, 231, 77, 34, 113, 13, 189, 96},
    {253, 148, 227, 190, 246, 174, 66, 155, 28, 50, 164, 131, 217, 151, 232, 128},
    {115, 69, 34, 50, 93, 13, 209, 85, 192, 120, 248, 64, 90, 28, 208, 42},
    {0, 200, 215, 79, 125, 148, 239, 136, 181, 22, 206, 13, 185, 108, 59, 179},
    {90, 130, 159, 182, 235, 42, 106, 0, 56, 99, 226, 140, 157, 237, 77, 165},
    {249, 28, 105, 13, 61, 170, 224, 75, 202, 163, 114, 81, 46, 22, 137, 223},
    {189, 53, 219, 142, 196, 28, 122, 154, 254, 42, 28, 242, 196, 210, 119, 38},
    {149, 86, 118, 245, 71, 96, 213, 13, 88, 178, 66, 129, 171, 0, 99, 69},
    {178, 13, 207, 38, 159, 187, 50, 132, 236, 146, 191, 95, 53, 229, 163, 241},
    {46, 225, 102, 135, 0, 230, 110, 199, 61, 0, 221, 22, 150, 83, 112, 22},
};

constexpr vec3 luminanceWeights = {0.212655f, 0.715158f, 0.072187f};

QuadVector positivePart(const QuadVector& v) {
    return {maxLanes(v.x, f32x4{}), maxLanes(v.y, f32x4{}), maxLanes(v.z, f32x4{})};
}

/// A gain near 1 that hides the bands in a faint, wide glow.
f32x4 dither(Quad q) {
    const auto noiseAt = [&](unsigned lane) {
        return BLUE_NOISE_16x16[(q.x + lane) % noiseSide][q.y % noiseSide];
    };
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
        const f32x4 bleed = dot(excess, luminanceWeights) * (ratio / 3);

        const auto toByte = [&](f32x4 value, int channel) {
            return asChannel(clampLanes((value + bleed) * 255.99f, 0.0f, 255.0f), channel);
        };
        const u32x4 pixels =
            toByte(light.x, 0) | toByte(light.y, 1) | toByte(light.z, 2) | toLane(RGBA{.a = 255});
        storeQuad(buffers.target.row(q.y).first(tile.x2), q.x, pixels);
    });
}

} // namespace zarvo
