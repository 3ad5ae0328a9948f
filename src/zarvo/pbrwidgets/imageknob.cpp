/*
 * Draws a knob from artwork that is resampled to the widget's size, then turned pixel by pixel to
 * the value's angle. Both `reflow` and `drawKnob` choose between two artwork layouts: one of
 * premultiplied 16-bit tiles, and a legacy one with a separate mask. `Rotation` leads each drawn
 * pixel back to a place in the tile, and the samples taken there go through the blend functions
 * into the diffuse, material and depth layers. Legacy tiles are fitted in `reflow` alone, so it
 * must run before a legacy draw; the others are checked again at each draw.
 */
#include "zarvo/pbrwidgets/imageknob.h"

#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/pictures.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zarvo {
namespace {

using vexim::ResizeLayout, vexim::ResizeOptions, vexim::ResizeSamples;

// Premultiplied, so that the colour of clear texels does not bleed into the edges when texels are
// averaged.
constexpr ResizeOptions colorResampling{ResizeLayout::rgbaPremultiplied, ResizeSamples::uint16,
                                        resampling::crisp};
constexpr ResizeOptions depthResampling{ResizeLayout::rgbaPremultiplied, ResizeSamples::uint16,
                                        resampling::faithful};
constexpr ResizeOptions maskResampling{ResizeLayout::oneChannel, ResizeSamples::uint16};

/// Keeps a script's wild oversampling from exhausting the memory.
constexpr int maxTileSide = 4096;

/// Where the pixels of a knob lie in a tile of its artwork.
struct Rotation {
    // Its centre, in the widget's pixels, is the point that the artwork turns about; it falls on
    // the middle of the tile.
    KnobDisc disc;
    float angle; ///< of the pointer, clockwise from three o'clock
    float texelsPerPixel;
    float tileWidth, tileHeight;

    /// Calls `visit(x, y, u, v)` for the pixels of `areas` that fall within the tile.
    template <class Visit>
    void forEachTexel(std::span<const Box> areas, Visit visit) const {
        // The artwork's pointer stands at twelve o'clock. That is an angle of 1.5 pi here, which
        // makes a full turn of 2 pi and leaves the artwork upright.
        const float turn = float(angle + std::numbers::pi / 2);
        const float c = std::cos(turn), s = std::sin(turn);
        forEachPixel(areas, [&](int x, int y) {
            const float dx = float(x) - disc.x, dy = float(y) - disc.y;
            // The inverse rotation: it asks which texel lands on this pixel, so the turned artwork
            // has no holes. After a quarter turn clockwise, c is 0 and s is 1, and a pixel 10 to
            // the right of the centre reads the texel 10 above the tile's middle.
            const float u = texelsPerPixel * (c * dx + s * dy) + tileWidth / 2;
            const float v = texelsPerPixel * (c * dy - s * dx) + tileHeight / 2;
            // Half a texel is left out at each edge. In a tile 64 wide, u runs from 0.5 to just
            // under 63.5, so its whole part is a valid column, which the lookup in `clearAround_`
            // relies on.
            if (u >= 0.5f && u < tileWidth - 0.5f && v >= 0.5f && v < tileHeight - 0.5f)
                visit(x, y, u, v);
        });
    }
};

/// Answers whether it resampled.
template <class Pixel>
bool fitTile(Mipmap<Pixel>& tile, std::type_identity_t<ImageRef<const Pixel>> source, int width, int height,
             const ResizeOptions& options) {
    // A side of 0 becomes 1, so there is a texel to sample even for an empty widget.
    const Box wanted{0, 0, std::clamp(width, 1, maxTileSide), std::clamp(height, 1, maxTileSide)};
    // The size is all that is compared: a tile, once filled, is taken to come from the same source
    // for good.
    if (tile.levelCount() > 0 && tile.level(0).bounds() == wanted)
        return false;
    tile.size(0, wanted.width(), wanted.height());
    resample(source, tile.level(0), options);
    return true;
}

/// Bilinear and bicubic taps reach at most this many texels from the one that a position falls in.
constexpr int tapReach = 2;

/// Where all of `tiles`, which share one size, are clear within `tapReach` of a texel, row after row.
std::vector<bool> clearSurroundings(std::initializer_list<ImageRef<const RGBA16>> tiles) {
    const int width = tiles.begin()->width, height = tiles.begin()->height;
    const auto at = [width](int x, int y) { return std::size_t(y) * std::size_t(width) + std::size_t(x); };
    // `covered` marks texels with any alpha in any tile; `nearInRow` spreads those marks sideways.
    std::vector<std::uint8_t> covered(std::size_t(width) * std::size_t(height), 0), nearInRow(covered.size());
    for (const ImageRef<const RGBA16> tile : tiles)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                covered[at(x, y)] |= tile(x, y).a != 0;

    // Along the rows, then along the columns: taps are clamped to the tile, as these neighbours are.
    const auto anyWithinReach = [](int position, int length, auto coveredAt) {
        // At position 0 the offsets from -2 to 2 read 0, 0, 0, 1 and 2.
        for (int offset = -tapReach; offset <= tapReach; ++offset)
            if (coveredAt(std::clamp(position + offset, 0, length - 1)))
                return true;
        return false;
    };
    // Two passes of at most 5 reads each cover the same square of 5 by 5 texels as 25 reads would.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            nearInRow[at(x, y)] =
                anyWithinReach(x, width, [&](int column) { return covered[at(column, y)]; });
    std::vector<bool> clear(covered.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            clear[at(x, y)] = !anyWithinReach(y, height, [&](int row) { return nearInRow[at(x, row)] != 0; });
    return clear;
}

/// A place in the knob's tiles, which share one size, with the taps of each interpolation that the layers
/// use: working them out once for all the layers halves the cost of a turn.
class TileTaps {
public:
    // `linear` and `cubic` must cover each interpolation later given to `sample`, since the taps
    // of the other kind are not worked out.
    TileTaps(float u, float v, ImageRef<const RGBA16> tile, bool linear, bool cubic) {
        if (linear)
            linear_ = {linearTaps(u, tile.width), linearTaps(v, tile.height)};
        if (cubic)
            cubic_ = {cubicTaps(u, tile.width), cubicTaps(v, tile.height)};
    }

    /// What `linearSample` or `cubicSample` give there.
    [[gnu::always_inline]] f32x4 sample(const Mipmap<RGBA16>& tile, Interpolation interpolation) const {
        if (interpolation == Interpolation::bilinear)
            return tile.sampleAt(0, linear_.columns, linear_.rows);
        // Bicubic weights can be negative, so a sample may leave the range of its texels;
        // unclamped, an alpha above 65535 would make the share of the layer below negative.
        return clampLanes(tile.sampleAt(0, cubic_.columns, cubic_.rows), 0.0f, 65535.0f);
    }

private:
    template <std::size_t count>
    struct Axes {
        Taps<count> columns, rows;
    };
    Axes<2> linear_;
    Axes<4> cubic_;
};

/// Lays the texel over `pixel` with `blend(texel, pixel)`, unless it is clear.
template <class Pixel, class Blend>
[[gnu::always_inline]] inline void layTexel(Pixel& pixel, f32x4 texel, Blend blend) {
    // A premultiplied texel without alpha has no colour to add, so the pixel stays as it is.
    if (texel[alphaChannel] > 0)
        pixel = blend(texel, pixel);
}

// Narrows in two steps, to 16 bits and then to 8, holding values at the limits instead of
// wrapping: 300 becomes 255. The four channels end up repeated, and the first 32 bits hold one
// full set.
RGBA saturateColor(i32x4 channels) {
    const i16x8 words = narrowSaturating(channels, channels);
    return std::bit_cast<RGBA>(std::uint32_t(u32x4(narrowSaturating(words, words))[0]));
}

/// The texel's alpha is its coverage; the layer's alpha receives `emissive` instead. Filters overshoot,
/// so a premultiplied colour can exceed its alpha.
RGBA blendColorTexel(f32x4 texel, RGBA under, std::uint8_t emissive) {
    // 65535 / 257 is 255, so this goes from 16 bits to 8, and the half rounds to nearest.
    i32x4 over = convertLanes<i32x4>(texel / 257 + 0.5f);
    const int coverage = over[alphaChannel];
    // Must follow the reading of `coverage`, which it overwrites. With a coverage of 128 and an
    // `emissive` of 100 the layer gains a glow of 50.
    over[alphaChannel] = int(divideBy255(std::uint32_t(coverage * emissive)));
    // What shows through of the pixel below, its glow included: nothing at a coverage of 255, all
    // of it at 0.
    const u32x4 kept = divideBy255(u32x4(convertLanes<i32x4>(channelsOf(under) * float(255 - coverage))));
    return saturateColor(over + i32x4(kept));
}

// The texel's depth is already multiplied by its alpha, so only the depth below is weighted. Half
// covered, a depth of 40000 arrives as 20000; over 10000 it gives 20000 + 5000 = 25000.
L16 blendDepthTexel(f32x4 texel, L16 under) {
    const float depth = texel[1] + float(under.l) * (1 - texel[alphaChannel] / 65535);
    // The limit comes before the rounding: 65535.5 is cut to 65535, while anything from 65536 on
    // would not fit.
    return {std::uint16_t(std::min(depth, 65535.0f) + 0.5f)};
}

/// `over` has its channels from 0 to 255, but for an alpha that glow may have raised further.
RGBA blendLegacyTexel(f32x4 over, RGBA under, float mask) {
    // The mask alone decides the mix here, for alpha as for colour. A channel of 200 over 100 with
    // a weight of 128 gives (25600 + 12700) / 255, cut to 150.
    const int weight = int(mask / 257 + 0.5f);
    const i32x4 sums =
        convertLanes<i32x4>(over + 0.5f) * weight + convertLanes<i32x4>(channelsOf(under)) * (255 - weight);
    return saturateColor(sums / 255);
}

template <class Convert>
OwnedImage<L16> toSingleChannel(ImageRef<const RGBA> tile, Convert convert) {
    OwnedImage<L16> converted(tile.width, tile.height);
    for (int y = 0; y < tile.height; ++y)
        std::ranges::transform(tile.row(y), converted.scanline(y), convert);
    return converted;
}

// 255 * 257 is 65535, so the 8-bit range fills the 16-bit one exactly.
L16 redOf(RGBA pixel) {
    return {std::uint16_t(pixel.r * 257)};
}

L16 greyOf(RGBA pixel) {
    // The 1 makes the division by 3 round to nearest: channels of 10, 10 and 11 give 7968 / 3 =
    // 2656. White gives 65535.
    return {std::uint16_t(((pixel.r + pixel.g + pixel.b) * 257 + 1) / 3)};
}

} // namespace

UIImageKnob::UIImageKnob(UIContext& context, const KnobImage& knobImage, Parameter& parameter)
    : UIKnob(context, parameter), knobImage_(knobImage) {}

void UIImageKnob::reflow() {
    if (knobImage_.isLegacy())
        resizeLegacy();
    else
        lazyResizeBADAMA16();
}

void UIImageKnob::drawKnob(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                           ImageRef<RGBA> materialLayer, std::span<const Box> areas) {
    if (knobImage_.isLegacy())
        return drawLegacy(diffuseLayer, depthLayer, materialLayer, areas);
    // `oversampleTexture` can change without a reflow. When the size still fits, this costs three
    // comparisons.
    lazyResizeBADAMA16();
    drawBADAMA16(diffuseLayer, depthLayer, materialLayer, areas);
}

std::uint8_t UIImageKnob::currentEmissive() const {
    // A drag goes before hovering, as the mouse may be over the knob in both cases.
    return isDragged() ? emissiveDragged : isHovered() ? emissiveHovered : emissive;
}

void UIImageKnob::lazyResizeBADAMA16() {
    using Tile = KnobImage::Tile;
    // A widget 100 pixels wide with an oversampling of 1.5 gets a tile of 150 texels.
    const int tileWidth = roundToInt(float(width()) * oversampleTexture);
    const int tileHeight = roundToInt(float(height()) * oversampleTexture);
    bool resized =
        fitTile(baseColorTile_, knobImage_.tile(Tile::baseColor), tileWidth, tileHeight, colorResampling);
    // `|=` does not short-circuit, so each tile is fitted even when an earlier one was resized. A
    // `||` would leave the tiles with different sizes.
    resized |= fitTile(depthTile_, knobImage_.tile(Tile::depth), tileWidth, tileHeight, depthResampling);
    resized |=
        fitTile(materialTile_, knobImage_.tile(Tile::material), tileWidth, tileHeight, colorResampling);
    // Built from the texels of all three tiles, so a change in any of them makes it stale.
    if (resized)
        clearAround_ =
            clearSurroundings({baseColorTile_.level(0), depthTile_.level(0), materialTile_.level(0)});
}

void UIImageKnob::drawBADAMA16(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                               ImageRef<RGBA> materialLayer, std::span<const Box> areas) const {
    // Stands for the size of all three tiles, which are fitted to the same one.
    const ImageRef<const RGBA16> tile = baseColorTile_.level(0);
    const Rotation rotation{disc(), getValueAngle(), oversampleTexture, float(tile.width),
                            float(tile.height)};
    const std::array<std::pair<bool, Interpolation>, 3> layers{{{drawToDiffuse, diffuseInterpolation},
                                                                {drawToMaterial, materialInterpolation},
                                                                {drawToDepth, depthInterpolation}}};
    // Layers that are switched off do not count. With diffuse bilinear and depth bicubic, both on,
    // both kinds of taps are needed.
    const auto uses = [&](bool linear) {
        return std::ranges::any_of(layers, [linear](const auto& layer) {
            return layer.first && (layer.second == Interpolation::bilinear) == linear;
        });
    };
    const bool linear = uses(true), cubic = uses(false);
    const std::uint8_t glow = currentEmissive();

    rotation.forEachTexel(areas, [&](int x, int y, float u, float v) {
        // Every tap there is clear, so every sample is, and lays nothing.
        if (clearAround_[std::size_t(v) * std::size_t(tile.width) + std::size_t(u)])
            return;
        const TileTaps taps(u, v, tile, linear, cubic);
        if (drawToDiffuse)
            layTexel(diffuseLayer(x, y), taps.sample(baseColorTile_, diffuseInterpolation),
                     [glow](f32x4 texel, RGBA under) { return blendColorTexel(texel, under, glow); });
        // A glow of 0: the material layer's alpha fades to 0 where the artwork covers it.
        if (drawToMaterial)
            layTexel(materialLayer(x, y), taps.sample(materialTile_, materialInterpolation),
                     [](f32x4 texel, RGBA under) { return blendColorTexel(texel, under, 0); });
        if (drawToDepth)
            layTexel(depthLayer(x, y), taps.sample(depthTile_, depthInterpolation), blendDepthTexel);
    });
}

void UIImageKnob::resizeLegacy() {
    using Tile = KnobImage::LegacyTile;
    // The converted image is a temporary that lives until the call returns, which is as long as
    // the resampling needs it.
    fitTile(maskMip_, toSingleChannel(knobImage_.tile(Tile::mask), redOf), width(), height(), maskResampling);
    fitTile(depthMip_, toSingleChannel(knobImage_.tile(Tile::depth), greyOf), width(), height(),
            resampling::depth);
    fitTile(diffuseMip_, knobImage_.tile(Tile::baseColor), width(), height(), resampling::channels);
    fitTile(materialMip_, knobImage_.tile(Tile::material), width(), height(), resampling::channels);
}

void UIImageKnob::drawLegacy(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                             ImageRef<RGBA> materialLayer, std::span<const Box> areas) const {
    // Legacy tiles have one texel to a pixel, whatever `oversampleTexture` says.
    const Rotation rotation{disc(), getValueAngle(), 1, float(width()), float(height())};
    // Added to the diffuse sample, this raises its alpha and leaves the colours alone.
    const f32x4 glow{0, 0, 0, float(currentEmissive())};

    rotation.forEachTexel(areas, [&](int x, int y, float u, float v) {
        const float mask = maskMip_.linearSample(0, u, v)[0];
        if (mask <= 0 || u >= float(height()) - 0.5f)
            return;
        if (drawToDiffuse)
            diffuseLayer(x, y) =
                blendLegacyTexel(diffuseMip_.linearSample(0, u, v) + glow, diffuseLayer(x, y), mask);
        if (drawToMaterial)
            materialLayer(x, y) =
                blendLegacyTexel(materialMip_.linearSample(0, u, v), materialLayer(x, y), mask);
        if (drawToDepth) {
            // Multiplied by the mask first, because `blendDepthTexel` expects a premultiplied
            // depth with the coverage as its alpha.
            const float depth = depthMip_.linearSample(0, u, v)[0] * (mask / 65535);
            depthLayer(x, y) = blendDepthTexel(f32x4{depth, depth, depth, mask}, depthLayer(x, y));
        }
    });
}

} // namespace zarvo
