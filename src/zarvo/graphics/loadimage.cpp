#include "zarvo/graphics/loadimage.h"

#include "vexim/image.h"
#include "zarvo/core/log.h"

namespace zarvo {

namespace {

using namespace vexim;

constexpr LayoutConstraints packedRows = LAYOUT_TOP_DOWN | LAYOUT_NO_GAPS;
constexpr LoadFlags asBytes = LOAD_TO_8BIT | LOAD_TO_STRAIGHT | packedRows;

Image decode(std::span<const std::uint8_t> data, LoadFlags flags) {
    Image image;
    if (!image.loadFromMemory(data, flags))
        fatalError(image.error);
    return image;
}

template <class Pixel>
OwnedImage<Pixel> takePixels(Image image) {
    const ImageRef<Pixel> view{image.width, image.height, image.pitch, reinterpret_cast<Pixel*>(image.data)};
    return {view, image.disownData()};
}

OwnedImage<L16> averageChannels(const Image& rgb) {
    OwnedImage<L16> depth(rgb.width, rgb.height);
    for (int y = 0; y < rgb.height; ++y) {
        const std::uint8_t* channels = rgb.scanline(y);
        for (L16& pixel : depth.row(y)) {
            pixel.l = std::uint16_t((channels[0] + channels[1] + channels[2]) * 257 / 3);
            channels += 3;
        }
    }
    return depth;
}

} // namespace

OwnedImage<RGBA> loadOwnedImage(std::span<const std::uint8_t> data) {
    return takePixels<RGBA>(decode(data, LOAD_TO_RGB | LOAD_ADD_ALPHA | asBytes));
}

OwnedImage<RGBA> loadImageSeparateAlpha(std::span<const std::uint8_t> colorData,
                                        std::span<const std::uint8_t> alphaData) {
    const auto alpha = takePixels<L8>(decode(alphaData, LOAD_TO_GREY | LOAD_DROP_ALPHA | asBytes));
    OwnedImage<RGBA> image = loadOwnedImage(colorData);
    if (alpha.bounds() != image.bounds())
        fatalError("an image and its alpha differ in size");
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image(x, y).a = alpha(x, y).l;
    return image;
}

OwnedImage<RGBA> loadImageWithFilledAlpha(std::span<const std::uint8_t> data, std::uint8_t alpha) {
    OwnedImage<RGBA> image = loadOwnedImage(data);
    for (int y = 0; y < image.height; ++y)
        for (RGBA& pixel : image.row(y))
            pixel.a = alpha;
    return image;
}

OwnedImage<L16> loadOwnedImageDepth(std::span<const std::uint8_t> data) {
    Image image = decode(data, LOAD_DROP_ALPHA);
    if (image.type == PixelType::RGB8)
        return averageChannels(image);
    if (!image.convertTo(PixelType::L16, packedRows))
        fatalError(image.error);
    return takePixels<L16>(std::move(image));
}

} // namespace zarvo
