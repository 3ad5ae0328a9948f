// What the picture widgets leave on the layers.

#include "support/editorrig.h"
#include "zarvo/client/floatparams.h"
#include "zarvo/pbrwidgets/imageknob.h"
#include "zarvo/pbrwidgets/knobimage.h"
#include "zarvo/pbrwidgets/logo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zarvo {
namespace {

// The glow of an opaque logo and that of the whole element used to wrap past the top, into dark specks.
TEST(Logo, ItsGlowStopsAtTheTopOfTheRange) {
    OwnedImage<RGBA> picture(8, 8);
    picture.fill({255, 255, 255, 255});
    support::PlainEditor editor(Size{20, 20});
    UILogo& logo = editor.add<UILogo>({0, 0, 20, 20}, std::move(picture));
    logo.emissiveOff = 255;
    logo.defaultEmissive = 100;
    support::EditorRig rig(editor);
    EXPECT_EQ(rig.diffuse()(10, 10).a, 255);
}

/// An editor whose layers are as bright and as high as they go, so that whatever is laid over them with less
/// than full coverage adds up to the top of the range.
class BrightHighEditor : public support::PlainEditor {
public:
    using PlainEditor::PlainEditor;

    void onDrawPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                   std::span<const Box> areas) override {
        for (const Box area : areas) {
            diffuse.crop(area).fill({255, 255, 255, 0});
            depth.crop(area).fill({65535});
            material.crop(area).fill(backgroundMaterial);
        }
    }
};

/// A strip of three tiles at half coverage whose colour and depth step from nothing to full at the edge of
/// a disc. Bicubic filtering overshoots at such a step, past the coverage.
KnobImage halfCoveredDisc(int side) {
    constexpr int tiles = 3;
    vexim::Image strip;
    strip.type = vexim::PixelType::RGBA16;
    strip.width = tiles * side;
    strip.height = side;
    strip.layerCount = 1;
    strip.pitch = strip.width * int(sizeof(RGBA16));
    strip.allocation = vexim::allocateArray(std::size_t(strip.pitch) * std::size_t(side));
    strip.data = strip.allocation.get();
    strip.error = nullptr;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < strip.width; ++x) {
            const float dx = float(x % side) - float(side) / 2, dy = float(y) - float(side) / 2;
            const std::uint16_t level = std::hypot(dx, dy) < float(side) / 4 ? 65535 : 0;
            const RGBA16 pixel{level, level, level, 32768};
            std::memcpy(strip.scanline(y) + std::ptrdiff_t(x) * 8, &pixel, sizeof pixel);
        }
    return KnobImage(std::move(strip));
}

// Where the filter overshoots, half the colour or depth beneath plus more than half above used to wrap past
// the top, into dark specks and deep pits.
TEST(ImageKnob, WhatItLaysOverAFullLayerStopsAtTheTopOfTheRange) {
    constexpr int side = 40;
    const KnobImage image = halfCoveredDisc(side);
    LinearFloatParameter level(0, "Level", "", 0, 1, 0.37);
    BrightHighEditor editor(Size{side, side});
    UIImageKnob& knob = editor.add<UIImageKnob>({0, 0, side, side}, image, level);
    knob.diffuseInterpolation = knob.depthInterpolation = Interpolation::bicubic;
    knob.drawToMaterial = false;
    support::EditorRig rig(editor);

    // Around the step, away from the tile's rim, where the resampler's own edge changes the coverage.
    int darkest = 255, lowest = 65535;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (std::hypot(float(x) - side / 2, float(y) - side / 2) > 0.4f * side)
                continue;
            darkest = std::min(darkest, int(rig.diffuse()(x, y).r));
            lowest = std::min(lowest, int(rig.depth()(x, y).l));
        }
    // Half of what lies beneath always stays.
    EXPECT_GE(darkest, 127);
    EXPECT_GE(lowest, 32767);
}

} // namespace
} // namespace zarvo
