/*
 * Relights a scene through the compositor and judges the bytes that land in its target. Some tests
 * compare them with a reference that adds up each pixel's light from the same layers and settings;
 * others compare two scenes that must come out alike, or look at a single property such as the
 * passes' switches or the allocations. The light depends on the layers' mipmaps too, so whoever
 * changes level 0 must regenerate them before the relight.
 */
#include "referencelighting.h"
#include "support/allocations.h"
#include "support/images.h"
#include "support/litscene.h"
#include "zarvo/gui/passes/bluenoise.h"

#include <gtest/gtest.h>

using namespace zarvo;
using namespace support;
using reference::Triple;

namespace {

// Noise goes to level 0 alone, so the mipmaps are rebuilt last, over the same area. The layers
// draw on the generator in a fixed order, so equal generators give two scenes equal noise.
void scramble(PBRLayers& layers, Box area, std::mt19937& random) {
    fillWithNoise(layers.diffuse.level(0).crop(area), random);
    fillWithNoise(layers.material.level(0).crop(area), random);
    fillWithNoise(layers.depth.level(0).crop(area), random);
    layers.regenerateMipmaps({&area, 1});
}

/// Gives every setting a value of its own, so that no two can be mixed up unnoticed.
reference::Settings retune(PBRCompositor& compositor) {
    const auto narrow = [](const Triple& v) { return vec3{float(v[0]), float(v[1]), float(v[2])}; };
    // The values go in by position, so they must keep the order of the reference's fields. The
    // compositor gets the same numbers narrowed to float.
    const reference::Settings settings = {0.2,
                                          0.7,
                                          0.6,
                                          0.9,
                                          {0.1, 0.2, 0.3},
                                          {0.35, 0.25, 0.15},
                                          {0.5, 0.3, 0.4},
                                          reference::unit({-3, 5, 2}),
                                          reference::unit({1, 2, 6})};
    compositor.ambientLight(float(settings.ambient));
    compositor.skyboxAmount(float(settings.skyAmount));
    compositor.tonemapThreshold(float(settings.threshold));
    compositor.tonemapRatio(float(settings.ratio));
    compositor.light1Color(narrow(settings.color1));
    compositor.light2Color(narrow(settings.color2));
    compositor.light3Color(narrow(settings.color3));
    compositor.light2Dir(narrow(settings.direction2));
    compositor.light3Dir(narrow(settings.direction3));
    return settings;
}

/// Each byte must be the reference's, or what a hundredth of a step more or less would round to.
void expectReferenceLighting(LitScene& scene, const reference::Settings& settings) {
    Mipmap<RGBA> sky(12, LitScene::paintSky());
    sky.generateMipmaps(Quality::box);
    scene.relight(scene.target.bounds());

    for (int y = 0; y < scene.target.height; ++y) {
        for (int x = 0; x < scene.target.width; ++x) {
            const reference::Pixel pixel(scene.layers, settings, x, y);
            const Triple light = pixel.ambient() + pixel.oblique() + pixel.directional() + pixel.highlight() +
                                 pixel.reflection(sky) + pixel.glow(BLUE_NOISE_16x16[x % 16][y % 16]);
            // A byte is right when the exact value lies between it and the next: 100.3 against 100
            // leaves 0.3, which is 0.2 from the middle and passes, while against 99 it leaves 1.3
            // and fails. The limit of 0.51 instead of 0.5 gives the slack, and max() lets the
            // worst channel decide.
            const Triple cutOff = pixel.exposed(light) - reference::values(scene.target(x, y));
            ASSERT_LT(std::abs(cutOff - 0.5).max(), 0.51) << "at " << x << ", " << y;
            ASSERT_EQ(scene.target(x, y).a, 255);
        }
    }
}

TEST(PBRCompositor, LightsAKnobAsTheFormulasSay) {
    LitScene scene(131, 97);
    expectReferenceLighting(scene, {});
}

TEST(PBRCompositor, LightsNoiseAsTheFormulasSayEvenWhereMipmapLevelsRunOut) {
    std::mt19937 random;
    for (const auto& [width, height] : {std::pair{70, 67}, {33, 9}, {2, 70}, {1, 1}}) {
        SCOPED_TRACE(testing::Message() << width << " by " << height);
        LitScene scene(width, height);
        scramble(scene.layers, scene.target.bounds(), random);
        expectReferenceLighting(scene, retune(scene.compositor));
    }
}

TEST(PBRCompositor, APartialRelightGivesThePixelsOfAFullOneAndTouchesNoOthers) {
    std::mt19937 random;
    LitScene scene(203, 150), full(203, 150);
    for (int round = 0; round < 25; ++round) {
        // The box lies within 40 by 40 and moves by at most 163 and 110, so it ends at 203 by 150
        // at the furthest and stays inside the scene.
        const Box changed = randomBox(Box::rectangle(0, 0, 40, 40), random)
                                .translate(int(random() % 164), int(random() % 111));
        // Copied before any noise is drawn, so that both scenes get the same.
        std::mt19937 sameNoise = random;
        scramble(scene.layers, changed, random);
        scramble(full.layers, changed, sameNoise);
        full.layers.regenerateMipmaps(std::array{full.target.bounds()});
        full.relight(full.target.bounds());

        // The relit area is chosen apart from the changed one. The target is blanked first, so
        // that a pixel written outside the area differs from the blank around the expected crop.
        const Box area = randomBox(scene.target.bounds(), random);
        scene.target.fill({});
        scene.relight(area);
        OwnedImage<RGBA> expected(203, 150);
        full.target.crop(area).copyTo(expected.crop(area));
        ASSERT_TRUE(samePixels(scene.target, expected)) << "in round " << round;
    }
}

TEST(PBRCompositor, SkipsDisabledPassesAndEmptyTiles) {
    LitScene scene(20, 20);
    const OwnedImage<RGBA> untouched(20, 20);
    const Box emptyTiles[] = {{5, 5, 5, 9}, {20, 20, 20, 20}};
    scene.compositor.compositeTile(scene.target, emptyTiles, scene.layers.diffuse, scene.layers.material,
                                   scene.layers.depth);
    EXPECT_TRUE(samePixels(scene.target, untouched));

    for (const auto& pass : scene.compositor.passes())
        pass->enabled = pass->name() != "PassClampAndConvertTo8bit";
    scene.relight(scene.target.bounds());
    EXPECT_TRUE(samePixels(scene.target, untouched));

    // Flipping every switch leaves the conversion running alone. With no pass adding light it
    // writes opaque black, so nothing may linger of the light from the relight before.
    for (const auto& pass : scene.compositor.passes())
        pass->enabled = !pass->enabled;
    scene.relight(scene.target.bounds());
    EXPECT_EQ(scene.target(7, 7), (RGBA{0, 0, 0, 255}));
}

TEST(PBRCompositor, ReflectsNothingWithoutASky) {
    LitScene withoutSky(40, 40), dimmed(40, 40);
    withoutSky.pass<PassSkyboxReflections>().setSkybox({});
    dimmed.compositor.skyboxAmount(0);
    withoutSky.relight(withoutSky.target.bounds());
    dimmed.relight(dimmed.target.bounds());
    EXPECT_TRUE(samePixels(withoutSky.target, dimmed.target));
}

TEST(PBRCompositor, HighlightExponentsRoundAsTheirFormulaDoesStepByStep) {
    LitScene scene(8, 8);
    const std::array<float, 256>& table = scene.pass<PassSpecularLight>().exponentTable();
    for (int i = 0; i < 256; ++i) {
        // Compared for equality, so the table must use the same float operations in the same
        // order; folding 0.8 and 2.8 into 2.24 could change the last bit.
        const float expected = std::exp(5.5f * (1 - float(i) / 255)) * 0.8f * 2.8f;
        ASSERT_EQ(table[i], expected) << "roughness " << i;
    }
    EXPECT_NEAR(table[0], 548.11f, 0.01f);
    EXPECT_NEAR(table[255], 2.24f, 1e-6f);
}

TEST(PBRCompositor, ASteadyRedrawAllocatesNothing) {
    LitScene scene(200, 150);
    const Box whole = scene.target.bounds();
    // The first relight may still allocate its buffers, so the count starts after it.
    scene.relight(whole);
    const AllocationCounter allocations;
    scene.layers.regenerateMipmaps({&whole, 1});
    scene.relight(whole);
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(PBRLayers, KeepTheirPixelsWhenAWindowIsResizedAroundTheSameUI) {
    LitScene scene(90, 90);
    const LitScene fresh(90, 90);
    // The size is the one the layers have already, so their contents must survive, mipmaps
    // included.
    scene.layers.resize(90, 90);
    EXPECT_TRUE(samePixels(scene.layers.depth.level(0), fresh.layers.depth.level(0)));
    EXPECT_TRUE(samePixels(scene.layers.diffuse.level(1), fresh.layers.diffuse.level(1)));
}

} // namespace
