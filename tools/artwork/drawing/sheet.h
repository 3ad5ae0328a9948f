#pragma once

#include "artwork/drawing/shape.h"
#include "vexim/image.h"

#include <array>
#include <vector>

namespace artwork {

/// Channels run from 0 to 255.
struct Colour {
    double r = 0, g = 0, b = 0;
};
Colour mix(Colour from, Colour to, double amount);

/// The compositor's material has three channels too: roughness, metalness and specular amount.
using Material = Colour;

/// One pixel of an unlit surface. The compositor makes the light and shade from `depth`.
struct Texel {
    Colour colour = {};
    double emissive = 0; ///< 0 to 255
    double depth = 0;    ///< 0 to 65535, towards the viewer
    Material material = {};
    double opacity = 0; ///< 0 to 1; only `cover` changes it
};

/// A colour, flat or varying from place to place.
struct Paint {
    Paint(Colour flat) : at([flat](Point) { return flat; }) {}
    explicit Paint(std::function<Colour(Point)> function) : at(std::move(function)) {}

    std::function<Colour(Point)> at;
};
Paint verticalGradient(double top, Colour topColour, double bottom, Colour bottomColour);

/// A surface to draw on, in units of choice.
class Sheet {
public:
    Sheet(int width, int height, double pixelsPerUnit = 1, Texel ground = {});

    /// Calls `shade` for each pixel within `area`, with the pixel's centre.
    void shade(Rect area, const std::function<void(Point, Texel&)>& shade);
    Rect area() const { return {0, 0, width_ / scale_, height_ / scale_}; }

    void fill(const Shape& shape, const Paint& paint, double opacity = 1);
    void finish(const Shape& shape, Material material);
    void emit(const Shape& shape, double emissive);
    void cover(const Shape& shape);
    /// Raises the shape to `depth`, or sinks it, over a rounded bevel inside its edge.
    void emboss(const Shape& shape, double depth, double bevel);
    /// Tints the shape, and its surroundings less and less out to `reach`.
    void haze(const Shape& shape, Colour colour, double opacity, double reach);

    /// Up to four samples, from 0 to 255 whatever the image's own precision.
    using Channels = std::function<std::array<double, 4>(const Texel&)>;
    /// An image with one copy of the sheet for each of `panels`, side by side.
    vexim::Image toImage(vexim::PixelType type, const std::vector<Channels>& panels) const;

private:
    /// Calls `apply` with the share of each pixel that the shape covers.
    void stamp(const Shape& shape, const std::function<void(Point, Texel&, double)>& apply);

    int width_, height_;
    double scale_;
    std::vector<Texel> texels_;
};

// The usual choices for `Sheet::toImage`. Each has the opacity as its fourth sample.
std::array<double, 4> colourChannels(const Texel& texel);
std::array<double, 4> emissiveChannels(const Texel& texel);
std::array<double, 4> depthChannels(const Texel& texel);
std::array<double, 4> materialChannels(const Texel& texel);

} // namespace artwork
