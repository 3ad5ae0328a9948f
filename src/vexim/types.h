#pragma once

// Pixel types, and the word of requests that every load takes.

#include <cstdint>

namespace vexim {

enum class ImageFormat { unknown = -1, JPEG, PNG, QOI, QOIX, DDS, TGA, GIF, BMP, JXL, VXW };

/// Channels in memory order (L is luminance, AP premultiplied alpha), then the kind of sample.
/// Integer samples span their whole range in native byte order, floats nominally 0 to 1.
enum class PixelType {
    unknown = -1,
    // clang-format off
    L8,     L16,     LF32,
    LA8,    LA16,    LAF32,
    LAP8,   LAP16,   LAPF32,
    RGB8,   RGB16,   RGBF32,
    RGBA8,  RGBA16,  RGBAF32,
    RGBAP8, RGBAP16, RGBAPF32,
    // clang-format on
};
inline constexpr int pixelTypeCount = 18;

enum class SampleType { uint8, uint16, float32 };
enum class AlphaKind { none, straight, premultiplied };

/// The three independent aspects of a pixel type. `unknown` has none.
struct PixelTraits {
    bool isColor;
    AlphaKind alpha;
    SampleType sample;
};

constexpr PixelTraits traitsOf(PixelType type) {
    const int index = int(type);
    return {index >= int(PixelType::RGB8), AlphaKind(index / 3 % 3), SampleType(index % 3)};
}

constexpr PixelType pixelTypeOf(PixelTraits traits) {
    return PixelType(traits.isColor * 9 + int(traits.alpha) * 3 + int(traits.sample));
}

/// The type with 1 (L), 2 (LA), 3 (RGB) or 4 (RGBA) channels.
constexpr PixelType pixelTypeOf(int channels, SampleType sample, AlphaKind alpha = AlphaKind::straight) {
    return pixelTypeOf({channels >= 3, channels % 2 == 0 ? alpha : AlphaKind::none, sample});
}

constexpr int pixelTypeNumChannels(PixelType type) {
    const PixelTraits traits = traitsOf(type);
    return (traits.isColor ? 3 : 1) + (traits.alpha != AlphaKind::none);
}

/// Bytes per pixel.
constexpr int pixelTypeSize(PixelType type) {
    return pixelTypeNumChannels(type) << int(traitsOf(type).sample);
}

/// What a reader of the pixels may rely on; 0 asks for nothing. The first four constants are the
/// masks of small codes.
using LayoutConstraints = std::uint16_t;
inline constexpr LayoutConstraints LAYOUT_MULTIPLICITY =
                                       0x3, ///< m: a row may be read up to the next multiple of 2^m pixels
    LAYOUT_TRAILING = 0xC,                  ///< t: 2^t - 1 pixels after each row may be read
    LAYOUT_ALIGNMENT = 0x70,                ///< n: every row starts on a multiple of 2^n bytes
    LAYOUT_BORDER = 0x180,                  ///< b: b pixels around each layer may be read
    LAYOUT_BOTTOM_UP = 0x200,               ///< the pitch is at most 0
    LAYOUT_TOP_DOWN = 0x400,                ///< the pitch is at least 0
    LAYOUT_NO_GAPS = 0x800;                 ///< top-down, and the layers follow each other directly

/// Requests for the pixel type, or-ed with the `LayoutConstraints` of the result. Whatever is not
/// asked for stays as the file has it.
using LoadFlags = std::uint32_t;
inline constexpr LoadFlags LOAD_TO_GREY = 0x10000;
inline constexpr LoadFlags LOAD_ADD_ALPHA = 0x20000;
inline constexpr LoadFlags LOAD_DROP_ALPHA = 0x40000;
inline constexpr LoadFlags LOAD_TO_RGB = 0x80000;
inline constexpr LoadFlags LOAD_TO_8BIT = 0x100000;
inline constexpr LoadFlags LOAD_TO_16BIT = 0x200000;
inline constexpr LoadFlags LOAD_TO_FP32 = 0x400000;
inline constexpr LoadFlags LOAD_TO_PREMUL = 0x1000000;
inline constexpr LoadFlags LOAD_TO_STRAIGHT = 0x2000000;

/// False when two requests contradict each other.
bool validLoadFlags(LoadFlags flags);

/// The type that a load of a file of `type` ends in; `unknown` for invalid flags.
PixelType applyLoadFlags(PixelType type, LoadFlags flags);

/// The limit on both width and height.
inline constexpr int maxImageSide = 1 << 24;
inline constexpr int maxImageLayers = (1 << 22) - 1;
inline constexpr std::int64_t maxImageBytes = std::int64_t(1) << 35;

/// Stands for a pixel aspect ratio or a resolution that the file does not give.
inline constexpr float unknownMeasure = -1.0f;

inline constexpr float inchesPerMetre = 39.37008f;

} // namespace vexim
