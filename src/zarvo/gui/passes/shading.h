#pragma once

// The terms that the passes are written in. They work on a quad at a time, and no lane ever depends on
// another: that is why a pixel comes out the same in any tile.

#include "zarvo/gui/compositor.h"

namespace zarvo::shading {

struct Quad {
    int x, y;  ///< its leftmost pixel in the UI
    int index; ///< its place in the `TileImages`
};

/// The last quad of a row may reach past the tile, and even past the UI.
template <class Shade>
[[gnu::flatten]] void forEachQuad(Box tile, Shade shade) {
    int index = 0;
    for (int y = tile.y1; y < tile.y2; ++y)
        for (int x = tile.x1; x < tile.x2; x += quadWidth)
            shade(Quad{x, y, index++});
}

/// The lanes whose values are `valueOf(0)` to `valueOf(3)`.
template <class V = f32x4, class ValueOf>
[[gnu::always_inline]] inline V gather(ValueOf valueOf) {
    return V{valueOf(0), valueOf(1), valueOf(2), valueOf(3)};
}

inline f32x4 saturate(f32x4 value) {
    return clampLanes(value, 0.0f, 1.0f);
}

/// Exact rather than estimated: a highlight's exponent would multiply the error by hundreds.
inline QuadVector unit(const QuadVector& v) {
    return v * (1 / sqrtLanes(dot(v, v)));
}

inline constexpr float byteToUnit = 1 / 255.0f;

/// Red, green and blue from 0 to 255.
inline QuadVector colorsOf(u32x4 pixels) {
    return {channelOf(pixels, 0), channelOf(pixels, 1), channelOf(pixels, 2)};
}

/// Level 0 of the layers, as the quantities that they stand for.
class Surface {
public:
    explicit Surface(const CompositorPassBuffers& buffers)
        : diffuse_(buffers.diffuse.level(0)), material_(buffers.material.level(0)),
          depth_(buffers.depth.level(0)) {}

    // From 0 to 1.
    QuadVector baseColor(Quad q) const { return colorsOf(loadQuad(diffuse_.row(q.y), q.x)) * byteToUnit; }
    f32x4 roughness(Quad q) const { return channelOf(material(q), 0) * byteToUnit; }
    f32x4 metalness(Quad q) const { return channelOf(material(q), 1) * byteToUnit; }
    f32x4 specular(Quad q) const { return channelOf(material(q), 2) * byteToUnit; }

    u32x4 roughnessByte(Quad q) const { return material(q) & 0xFF; }

    /// From 0 to 65535. Above the UI and to its sides it goes on as at the edge.
    f32x4 height(int x, int y) const { return toFloats(loadQuad(depth_.row(std::max(y, 0)), x)); }

    /// The eye is over the middle of the UI, as far away as the UI is wide and high.
    QuadVector toEye(Quad q) const {
        const f32x4 x = float(q.x) + f32x4{0, 1, 2, 3};
        const f32x4 y = splat<f32x4>(float(q.y));
        return unit({0.5f - x / float(diffuse_.width), y / float(diffuse_.height) - 0.5f, splat<f32x4>(1)});
    }

private:
    u32x4 material(Quad q) const { return loadQuad(material_.row(q.y), q.x); }

    ImageRef<const RGBA> diffuse_, material_;
    ImageRef<const L16> depth_;
};

} // namespace zarvo::shading
