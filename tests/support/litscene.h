/*
 * Paints a scene once into diffuse, material and depth layers, and then lights it into `target` as
 * often as asked. The constructor sizes the buffers, sets the sky, lays down a sloping panel with
 * knobs on it, and builds the mipmaps. `relight` only composites, so whoever changes a layer
 * afterwards has to regenerate the mipmaps first.
 */
#pragma once

#include "zarvo/graphics/draw.h"
#include "zarvo/gui/pbrcompositor.h"
#include "zarvo/gui/pbrlayers.h"

#include <vector>

namespace support {

/// A panel of knobs with glowing trails, some of them of metal, under a compositor with three workers.
struct LitScene {
    // Both the compositor's buffers and the tiles of `relight` use this size, so the two cannot
    // drift apart.
    static constexpr int tileSize = 64;

    LitScene(int width, int height) : target(width, height) {
        layers.resize(width, height);
        compositor.resizeBuffers(width, height, tileSize, tileSize);
        pass<zarvo::PassSkyboxReflections>().setSkybox(paintSky());

        layers.diffuse.level(0).fill({120, 125, 135, 0});
        layers.material.level(0).fill({140, 40, 128, 255});
        zarvo::verticalSlope(layers.depth.level(0), target.bounds(), {16000}, {12000});
        // The last knob of a row may run over the edge: a width of 400 puts them at 0, 147 and
        // 294. The index runs on from row to row.
        for (int y = 0, index = 0; y < height; y += knobPitch)
            for (int x = 0; x < width; x += knobPitch)
                paintKnob(x, y, index++);
        // Comes last because the smaller levels are made from level 0, which has to be finished by
        // then.
        layers.regenerateMipmaps(std::array{target.bounds()});
    }

    template <class Pass>
    Pass& pass() {
        const auto passes = compositor.passes();
        // Finds the first pass of that type. The compositor must have one, as the search result is
        // used directly.
        return dynamic_cast<Pass&>(
            **std::ranges::find_if(passes, [](auto& p) { return dynamic_cast<Pass*>(p.get()); }));
    }

    // Tiles start at the corner of `area` and are clipped to it: a width of 100 gives tiles of 64
    // and 36. The list is a member so that its memory is reused between calls.
    void relight(zarvo::Box area) {
        tiles.clear();
        for (int y = area.y1; y < area.y2; y += tileSize)
            for (int x = area.x1; x < area.x2; x += tileSize)
                tiles.push_back(zarvo::Box::rectangle(x, y, tileSize, tileSize).intersection(area));
        compositor.compositeTile(target, tiles, layers.diffuse, layers.material, layers.depth);
    }

    /// Brightest at the top, with stripes for reflections to show by.
    static zarvo::OwnedImage<zarvo::RGBA> paintSky() {
        zarvo::OwnedImage<zarvo::RGBA> sky(1066, 600);
        for (int y = 0; y < sky.height; ++y) {
            for (int x = 0; x < sky.width; ++x) {
                // Stripes are 100 pixels wide, the darker first. Multiplying before dividing keeps
                // the integer fade smooth: at half height the stripes are 85 and 127.
                const int light = (sky.height - y) * (x / 100 % 2 ? 255 : 170) / sky.height;
                sky(x, y) = {std::uint8_t(light * 3 / 4), std::uint8_t(light * 7 / 8), std::uint8_t(light),
                             255};
            }
        }
        return sky;
    }

    // Declared before the compositor, which refers to it, so that it is made earlier and destroyed
    // later.
    zarvo::ThreadPool pool{3};
    zarvo::PBRCompositor compositor{{pool}};
    zarvo::PBRLayers layers;
    zarvo::OwnedImage<zarvo::RGBA> target;
    std::vector<zarvo::Box> tiles;

private:
    static constexpr int knobPitch = 147;

    void paintKnob(int left, int top, int index) {
        const float x = float(left + knobPitch / 2), y = float(top + knobPitch / 2);
        // The looks vary in cycles of different length. Knob 7 gets a material of 120 and 255, an
        // inner depth radius of 33 and a trail that ends at 3.9; the combination repeats after 60
        // knobs.
        const zarvo::RGBA material = {std::uint8_t(30 + index % 5 * 45), std::uint8_t(index % 2 * 255), 220,
                                      255};
        zarvo::aaSoftDisc(layers.depth.level(0), x, y, float(index % 4 * 11), 42, {60000}, 1, 1.2f);
        zarvo::aaFillSector(layers.material.level(0), x, y, -1, 42, -4, 4, material);
        zarvo::aaFillSector(layers.diffuse.level(0), x, y, -1, 42, -4, 4, {200, 195, 185, 0});
        zarvo::aaFillSector(layers.diffuse.level(0), x, y, 50, 55, 2.36f, 3.2f + float(index % 6) * 0.7f,
                            {255, 140, 40, 200});
    }
};

} // namespace support
