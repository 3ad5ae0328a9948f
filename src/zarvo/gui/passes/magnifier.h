#pragma once

#include "zarvo/gui/passes/shading.h"

#include <array>

namespace zarvo {

/// Samples a small level of a mipmap at every pixel of a tile, as the mipmap's own samplers would but
/// several times faster: each row of the level is stretched once, and serves many rows of the tile.
template <class Pixel>
class Magnifier {
public:
    void resize(int maxTileWidth, int maxTileHeight) {
        stretched_.resize(quadsAcross(maxTileWidth) * (maxTileHeight + maxTaps));
    }

    /// Calls `visit(quad, samples)` for the quads of `tile`, with heights or colours in the pixels' own
    /// scale; for none at all if every sample is zero. `tapsAt` is `linearTaps` or `cubicTaps`.
    template <auto tapsAt, class Visit>
    [[gnu::flatten]] void forEachSample(const Mipmap<Pixel>& mipmap, int level, Box tile, Visit visit) {
        level = mipmap.nearestLevel(level);
        const ImageRef<const Pixel> image = mipmap.level(level);
        const auto center = [factor = mipmap.factors[level]](int i) { return (float(i) + 0.5f) * factor; };
        const auto columnTaps = [&](int x) { return tapsAt(center(x), image.width); };
        const auto rowTaps = [&](int y) { return tapsAt(center(y), image.height); };

        const Box source = {columnTaps(tile.x1).index.front(), rowTaps(tile.y1).index.front(),
                            columnTaps(tile.x2 - 1).index.back() + 1, rowTaps(tile.y2 - 1).index.back() + 1};
        if (isZero(image.crop(source)))
            return;

        const int quads = quadsAcross(tile.width());
        const auto stretched = [&, samples = stretched_.data()](int quad, int row) -> Samples& {
            return samples[(row - source.y1) * quads + quad];
        };
        for (int quad = 0; quad < quads; ++quad) {
            const int x = tile.x1 + quad * quadWidth;
            const std::array lanes = {columnTaps(x), columnTaps(x + 1), columnTaps(x + 2), columnTaps(x + 3)};
            for (int row = source.y1; row < source.y2; ++row)
                stretched(quad, row) = mixLanes(lanes, image.scanline(row));
        }
        for (int y = tile.y1, index = 0; y < tile.y2; ++y) {
            const auto rows = rowTaps(y);
            for (int quad = 0; quad < quads; ++quad)
                visit(shading::Quad{tile.x1 + quad * quadWidth, y, index++},
                      rows.mix([&](int row) { return stretched(quad, row); }));
        }
    }

private:
    static constexpr int maxTaps = 4;

    static f32x4 unpack(u32x4 pixels, L16) { return toFloats(pixels); }
    static QuadVector unpack(u32x4 pixels, RGBA) { return shading::colorsOf(pixels); }
    using Samples = decltype(unpack(u32x4{}, Pixel{}));

    static bool isZero(ImageRef<const Pixel> image) {
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; x += quadWidth)
                if (anyLane(loadQuad(image.row(y), x)))
                    return false;
        return true;
    }

    template <std::size_t count>
    static Samples mixLanes(const std::array<Taps<count>, quadWidth>& lanes, const Pixel* row) {
        Samples sum{};
#pragma GCC unroll 4
        for (std::size_t tap = 0; tap < count; ++tap) {
            const auto pixels =
                shading::gather<u32x4>([&](int lane) { return toLane(row[lanes[lane].index[tap]]); });
            sum +=
                unpack(pixels, Pixel{}) * shading::gather([&](int lane) { return lanes[lane].weight[tap]; });
        }
        return sum;
    }

    Vec<Samples> stretched_;
};

} // namespace zarvo
