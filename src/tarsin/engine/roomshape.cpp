/*
 * Turns the Size and Diffuse fractions into the scale factors that the reflections, input diffuser
 * and tank use. Size is taken as its base-2 logarithm, so that each table piece spans one
 * doubling, and is looked up once per curve. Diffuse then bends two of the results, the allpass
 * gain and the tank diffusion, away from the tables. Nothing is kept between calls.
 */
#include "tarsin/engine/roomshape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tarsin {
namespace {

/// A value at sizes of 25, 50, 100 and 200 %, with its slope per doubling from there up.
struct SizeCurve {
    // Each base equals the previous base plus its slope, so the curve has no jumps; change one and
    // its neighbour must follow.
    struct {
        float base, slope;
    } pieces[4];

    // Beyond the outer anchors the end pieces run on as straight lines. Size 3 gives 1.585
    // doublings, so the anchor stays at 1 and reflectionDelay reads 1.5 + 0.46 * 0.585, about
    // 1.77.
    float at(float doublings) const {
        const int anchor = std::clamp(int(std::floor(doublings)), -2, 1);
        return pieces[anchor + 2].base + pieces[anchor + 2].slope * (doublings - float(anchor));
    }
};

// clang-format off
constexpr SizeCurve reflectionDelay    {{{0.460000008f,   0.359999985f},  {0.819999993f,   0.180000007f},
                                         {1,              0.5f},          {1.5f,           0.460000038f}}};
constexpr SizeCurve earlyGain          {{{1.37639999f,    0},             {1.37639999f,   -0.0867999792f},
                                         {1.28960001f,   -0.111600041f},  {1.17799997f,   -0.0496000051f}}};
constexpr SizeCurve diffuserDelay      {{{0.625f,        -0.0249999762f}, {0.600000024f,   0.399999976f},
                                         {1,              1},             {2,              2}}};
constexpr SizeCurve diffuserGain       {{{0.510132015f,   0.0739679933f}, {0.584100008f,  -0.084100008f},
                                         {0.5f,          -0.0238547921f}, {0.476145208f,   0.148854792f}}};
constexpr SizeCurve diffuserSensitivity{{{0.0145199997f,  0.0066000009f}, {0.0211200006f,  0.0096799992f},
                                         {0.0307999998f,  0.00439999998f},{0.0351999998f,  0.00879999995f}}};
constexpr SizeCurve tankDiffusion      {{{0.246510506f,   0.107048005f},  {0.353558511f,   0.131377995f},
                                         {0.484936506f,   0.103690714f},  {0.588627219f,  -0.220747352f}}};
constexpr SizeCurve fullDiffuseFactor  {{{4.80000019f,   -1.53600025f},   {3.26399994f,   -0.648000002f},
                                         {2.61599994f,   -1.51151991f},   {1.10448003f,    1.77552009f}}};
constexpr SizeCurve tankReflGain       {{{1.36012495f,   -0.0116249323f}, {1.34850001f,   -0.00387501717f},
                                         {1.344625f,      0.0154999495f}, {1.36012495f,   -0.0387499332f}}};
// clang-format on

// The curves hold at this Diffuse. Below it the tank's diffusers are out, and the allpasses weaken.
constexpr float tunedDiffuse = 0.5f;
// Diffuse 0 thus still leaves 47 % of the curve's gain.
constexpr double diffuserGainLostAtZero = 0.53;

} // namespace

RoomShape computeSizeDependentVariables(float size, float diffuse) {
    const float doublings = std::log2(size);
    RoomShape shape{.earlyDelayScale = reflectionDelay.at(doublings),
                    .earlyGainScale = earlyGain.at(doublings),
                    .diffuserDelayScale = diffuserDelay.at(doublings),
                    .diffuserGainScale = diffuserGain.at(doublings),
                    .diffuserSensitivity = diffuserSensitivity.at(doublings),
                    .tankDiffusion = tankDiffusion.at(doublings),
                    .tankReflGain = tankReflGain.at(doublings),
                    .tankReflScale = reflectionDelay.at(doublings),
                    .tankReflMix = diffuse < tunedDiffuse ? 0 : diffuse};

    // Runs from 0 to 2, and both branches meet at 1, where they leave the curves' gain and
    // diffusion unchanged.
    const float relative = diffuse / tunedDiffuse;
    if (diffuse < tunedDiffuse) {
        const float gain = shape.diffuserGainScale;
        // At Diffuse 0.25, relative is 0.5 and the gain falls by 26.5 %.
        shape.diffuserGainScale = float(gain + (relative * gain - gain) * diffuserGainLostAtZero);
        shape.tankDiffusion *= relative;
    } else {
        // The factor applies in full only at Diffuse 1, where relative is 2; at 0.75 it has half
        // its effect.
        shape.tankDiffusion *= 1 + (fullDiffuseFactor.at(doublings) - 1) * (relative - 1);
    }
    return shape;
}

} // namespace tarsin
