// The lit ground under the widgets: the product's maps, laid into the layers at the UI's size.

#include "support/editorrig.h"
#include "support/images.h"
#include "tarsin/editor/assets.h"
#include "vexim/resize.h"
#include "zarvo/graphics/loadimage.h"

#include <gtest/gtest.h>

namespace tarsin::test {
namespace {

using zarvo::Box, zarvo::RGBA;

constexpr zarvo::Size mapSize{1764, 1170};

TEST(Background, AtTheSizeOfItsMapsItLaysThemUnchanged) {
    zarvo::PBRBackgroundGUI editor(zarvo::SizeConstraints::fixed(mapSize), editorBackground());
    support::EditorRig rig(editor);
    EXPECT_TRUE(support::samePixels(rig.diffuse(),
                                    zarvo::loadImageSeparateAlpha(assets::diffuse(), assets::emissive())));
    EXPECT_TRUE(support::samePixels(rig.depth(), zarvo::loadOwnedImageDepth(assets::depth())));
    EXPECT_TRUE(support::samePixels(rig.material(), zarvo::loadOwnedImage(assets::material())));
}

/// `map` resampled to `size` as the background's table says.
template <class Pixel>
zarvo::OwnedImage<Pixel> resampled(zarvo::ImageRef<const Pixel> map, zarvo::Size size,
                                   const vexim::ResizeOptions& options) {
    zarvo::OwnedImage<Pixel> target(size.width, size.height);
    EXPECT_TRUE(vexim::resize({map.pixels, map.width, map.height, int(map.pitch)},
                              {target.pixels, target.width, target.height, int(target.pitch)}, options));
    return target;
}

// The glow is a fourth colour and not coverage, the material is filtered in linear light, and the depth with
// the sharpest kernel.
TEST(Background, EachMapIsResampledInItsOwnWay) {
    using enum vexim::ResizeFilter;
    using vexim::ResizeLayout, vexim::ResizeSamples;
    constexpr float scales[] = {0.5f, 1};
    constexpr zarvo::Size half{mapSize.width / 2, mapSize.height / 2};
    zarvo::PBRBackgroundGUI editor(zarvo::SizeConstraints::scaleList(mapSize, scales), editorBackground());
    support::EditorRig rig(editor);
    rig.resize(half.width, half.height);

    const auto diffuse = zarvo::loadImageSeparateAlpha(assets::diffuse(), assets::emissive());
    const auto material = zarvo::loadOwnedImage(assets::material());
    const auto depth = zarvo::loadOwnedImageDepth(assets::depth());
    EXPECT_TRUE(support::samePixels(
        rig.diffuse(),
        resampled<RGBA>(diffuse, half, {ResizeLayout::fourChannels, ResizeSamples::uint8, mks2013_hs})));
    EXPECT_TRUE(support::samePixels(
        rig.material(),
        resampled<RGBA>(material, half, {ResizeLayout::rgba, ResizeSamples::uint8Srgb, automatic})));
    EXPECT_TRUE(support::samePixels(
        rig.depth(),
        resampled<zarvo::L16>(depth, half, {ResizeLayout::oneChannel, ResizeSamples::uint16, mks2021})));
}

} // namespace
} // namespace tarsin::test
