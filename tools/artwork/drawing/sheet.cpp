/*
 * Rasterises shapes onto a grid of texels and exports the grid as images. Drawing goes through
 * shade, which visits the pixels of an area, either directly or by way of stamp, which adds the
 * share of each pixel that the shape covers. Later calls work on what earlier ones left, so their
 * order matters. At the end toImage picks samples from the texels through the channel functions.
 */
#include "artwork/drawing/sheet.h"

#include "artwork/encode/encode.h"

#include <algorithm>
#include <cstring>

namespace artwork {
namespace {

void storeSample(std::uint8_t* destination, int bytes, double value) {
    // The factor 257 stretches 255 to 65535. For one byte, memcpy takes the first byte of sample,
    // which holds the value on a little-endian machine.
    const auto sample = std::uint16_t(std::lround(std::clamp(value, 0.0, 255.0) * (bytes == 2 ? 257 : 1)));
    std::memcpy(destination, &sample, bytes);
}

} // namespace

Colour mix(Colour from, Colour to, double amount) {
    return {std::lerp(from.r, to.r, amount), std::lerp(from.g, to.g, amount),
            std::lerp(from.b, to.b, amount)};
}

Paint verticalGradient(double top, Colour topColour, double bottom, Colour bottomColour) {
    return Paint([=](Point p) { return mix(topColour, bottomColour, smoothStep(top, bottom, p.y)); });
}

Sheet::Sheet(int width, int height, double pixelsPerUnit, Texel ground)
    : width_(width), height_(height), scale_(pixelsPerUnit), texels_(std::size_t(width) * height, ground) {}

void Sheet::shade(Rect area, const std::function<void(Point, Texel&)>& shade) {
    // Both ends are clamped and included, so an area beyond the sheet still visits pixels on the
    // nearest edge. The callback has to judge by the position it gets.
    const auto toPixel = [&](double units, int limit) {
        return std::clamp(int(units * scale_), 0, limit - 1);
    };
    for (int y = toPixel(area.top, height_); y <= toPixel(area.bottom, height_); ++y)
        for (int x = toPixel(area.left, width_); x <= toPixel(area.right, width_); ++x)
            shade({(x + 0.5) / scale_, (y + 0.5) / scale_}, texels_[y * width_ + x]);
}

void Sheet::stamp(const Shape& shape, const std::function<void(Point, Texel&, double)>& apply) {
    shade(shape.bounds.grown(1 / scale_), [&](Point p, Texel& texel) {
        // Coverage is 0.5 on the edge, 1 from half a pixel inside and 0 from half a pixel outside.
        // The bounds are widened by a pixel to reach that outer half.
        if (const double coverage = 0.5 - shape.distance(p) * scale_; coverage > 0)
            apply(p, texel, std::min(coverage, 1.0));
    });
}

void Sheet::fill(const Shape& shape, const Paint& paint, double opacity) {
    stamp(shape,
          [&](Point p, Texel& t, double share) { t.colour = mix(t.colour, paint.at(p), share * opacity); });
}

void Sheet::finish(const Shape& shape, Material material) {
    stamp(shape, [&](Point, Texel& t, double share) { t.material = mix(t.material, material, share); });
}

void Sheet::emit(const Shape& shape, double emissive) {
    stamp(shape, [&](Point, Texel& t, double share) { t.emissive = std::lerp(t.emissive, emissive, share); });
}

void Sheet::cover(const Shape& shape) {
    // Taking the maximum keeps overlapping strokes from adding up, and never lowers an opacity
    // already there.
    stamp(shape, [&](Point, Texel& t, double share) { t.opacity = std::max(t.opacity, share); });
}

void Sheet::emboss(const Shape& shape, double depth, double bevel) {
    // The bounds need no margin here, because the step is 0 at the edge and beyond. It reaches the
    // full depth one bevel inside, so the bevel must not be 0.
    shade(shape.bounds, [&](Point p, Texel& t) {
        t.depth = std::lerp(t.depth, depth, smoothStep(0, -bevel, shape.distance(p)));
    });
}

void Sheet::haze(const Shape& shape, Colour colour, double opacity, double reach) {
    shade(shape.bounds.grown(reach), [&](Point p, Texel& t) {
        // Nearness is 1 throughout the shape. Halfway out to reach, the cube leaves 0.125 of the
        // opacity.
        const double nearness = std::clamp(1 - shape.distance(p) / reach, 0.0, 1.0);
        t.colour = mix(t.colour, colour, opacity * nearness * nearness * nearness);
    });
}

vexim::Image Sheet::toImage(vexim::PixelType type, const std::vector<Channels>& panels) const {
    const int channels = vexim::pixelTypeNumChannels(type);
    const int sampleBytes = vexim::pixelTypeSize(type) / channels;
    vexim::HeapBlock pixels = vexim::allocateArray(texels_.size() * panels.size() * channels * sampleBytes);
    // The image is set up over the raw pointer before the block is moved into it, since the
    // pointer is read from pixels.
    vexim::Image image = imageOver(pixels.get(), type, width_ * int(panels.size()), height_);
    image.allocation = std::move(pixels);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* out = image.scanline(y);
        for (const Channels& panel : panels)
            for (int x = 0; x < width_; ++x) {
                // Only the first samples that the pixel type has room for are stored, so RGB8
                // drops the opacity and L16 keeps a single level.
                const auto samples = panel(texels_[y * width_ + x]);
                for (int c = 0; c < channels; ++c, out += sampleBytes)
                    storeSample(out, sampleBytes, samples[c]);
            }
    }
    return image;
}

std::array<double, 4> colourChannels(const Texel& texel) {
    return {texel.colour.r, texel.colour.g, texel.colour.b, texel.opacity * 255};
}

std::array<double, 4> emissiveChannels(const Texel& texel) {
    return {texel.emissive, texel.emissive, texel.emissive, texel.opacity * 255};
}

std::array<double, 4> depthChannels(const Texel& texel) {
    // storeSample multiplies by 257 again for 16 bits, so a depth of 30000 comes out as 30000.
    // With 8 bits it becomes 117.
    const double level = texel.depth / 257;
    return {level, level, level, texel.opacity * 255};
}

std::array<double, 4> materialChannels(const Texel& texel) {
    return {texel.material.r, texel.material.g, texel.material.b, texel.opacity * 255};
}

} // namespace artwork
