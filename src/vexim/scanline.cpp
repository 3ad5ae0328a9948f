/*
 * Converts rows through a constant table with one entry of loops per pixel type, so that a new
 * type needs its own loops and not one for every pair. `scanlinesConvert` asks
 * `intermediateTypeFor` which of two intermediates to use, then runs one or two loops on each row,
 * with `scratch` between them if there are two. The choice of intermediate and the table must
 * agree, because the loops over bytes exist for some types only.
 */
#include "vexim/scanline.h"

#include <array>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

namespace vexim {
namespace {

// What the loops need to know of a type, fixed at compile time so that their branches on it fold
// away. Alpha is the last channel, so `channels - 1` is its index wherever `hasAlpha` holds.
template <PixelType type>
struct Format {
    static constexpr PixelTraits traits = traitsOf(type);
    static constexpr int channels = pixelTypeNumChannels(type);
    static constexpr int colors = traits.isColor ? 3 : 1;
    static constexpr bool hasAlpha = traits.alpha != AlphaKind::none;
    static constexpr bool premultiplied = traits.alpha == AlphaKind::premultiplied;
    using Sample = std::tuple_element_t<int(traits.sample), std::tuple<std::uint8_t, std::uint16_t, float>>;
};

// 255 for bytes, 65535 for 16-bit samples and 1 for floats.
template <class Sample>
constexpr float fullScale = std::is_integral_v<Sample> ? float(std::numeric_limits<Sample>::max()) : 1.0f;

/// Makes a sample of a value that is scaled to the sample's range already.
template <class Sample>
Sample toSample(float scaled) {
    if constexpr (std::is_integral_v<Sample>) {
        // A comparison with NaN is false, so this order of the operands turns NaN into 0. Both
        // limits come before the cast, which is undefined for a float that does not fit an int.
        // 127.5 becomes 128, while 300 is cut to 255 and the added half is truncated away.
        const float positive = scaled > 0 ? scaled : 0;
        return Sample(int((positive < fullScale<Sample> ? positive : fullScale<Sample>)+0.5f));
    } else {
        return scaled;
    }
}

// Each converter is a plain loop for one type, simple enough for the compiler to vectorise.

template <PixelType type, class F = Format<type>>
void toFloats(const void* __restrict source, void* __restrict target, int width) {
    constexpr float scale = fullScale<typename F::Sample>;
    auto* in = static_cast<const typename F::Sample*>(source);
    auto* out = static_cast<float*>(target);
    for (int x = 0; x < width; ++x, in += F::channels, out += 4) {
        const float alpha = F::hasAlpha ? in[F::channels - 1] / scale : 1.0f;
        // Undoes premultiplication: in RGBAP8, a colour of 64 under an alpha of 128 becomes 0.5.
        // Where alpha is 0 there is nothing to divide by, so the colour passes as it is.
        const float divisor = F::premultiplied && alpha != 0 ? alpha : 1.0f;
        // For a grey type `c % colors` is 0 each time, which spreads the one sample over three
        // channels.
        for (int c = 0; c < 3; ++c)
            out[c] = in[c % F::colors] / scale / divisor;
        out[3] = alpha;
    }
}

template <PixelType type, class F = Format<type>>
void fromFloats(const void* __restrict source, void* __restrict target, int width) {
    using Sample = typename F::Sample;
    constexpr float scale = fullScale<Sample>;
    auto* in = static_cast<const float*>(source);
    auto* out = static_cast<Sample*>(target);
    for (int x = 0; x < width; ++x, in += 4, out += F::channels) {
        // Weights the colours alone; alpha is written below without it.
        const float weight = F::premultiplied ? in[3] : 1.0f;
        if constexpr (F::traits.isColor) {
            for (int c = 0; c < 3; ++c)
                out[c] = toSample<Sample>(in[c] * weight * scale);
        } else {
            // 0.2, 0.4 and 0.6 add up to 1.2, which makes 102 in a grey byte.
            out[0] = toSample<Sample>((in[0] + in[1] + in[2]) * weight * scale / 3);
        }
        if constexpr (F::hasAlpha)
            out[F::channels - 1] = toSample<Sample>(in[3] * scale);
    }
}

template <PixelType type, class F = Format<type>>
void toBytes(const void* __restrict source, void* __restrict target, int width) {
    auto* in = static_cast<const std::uint8_t*>(source);
    auto* out = static_cast<std::uint8_t*>(target);
    for (int x = 0; x < width; ++x, in += F::channels, out += 4) {
        for (int c = 0; c < 3; ++c)
            out[c] = in[c % F::colors];
        out[3] = F::hasAlpha ? in[F::channels - 1] : 255;
    }
}

template <PixelType type, class F = Format<type>>
void fromBytes(const void* __restrict source, void* __restrict target, int width) {
    auto* in = static_cast<const std::uint8_t*>(source);
    auto* out = static_cast<std::uint8_t*>(target);
    for (int x = 0; x < width; ++x, in += 4, out += F::channels) {
        for (int c = 0; c < F::colors; ++c)
            out[c] = in[c];
        if constexpr (F::hasAlpha)
            out[F::channels - 1] = in[3];
    }
}

// Decides both which types get byte loops in the table and when `RGBA8` is the intermediate. If
// the two uses ever differed, a null converter could be called.
constexpr bool isPlainBytes(PixelType type) {
    return traitsOf(type).sample == SampleType::uint8 && traitsOf(type).alpha != AlphaKind::premultiplied;
}

struct RowConverters {
    using Function = void (*)(const void* source, void* target, int width);
    // The last two stay null for types that are not plain bytes.
    Function toFloats, fromFloats, toBytes = nullptr, fromBytes = nullptr;
};

template <PixelType type>
constexpr RowConverters convertersOf() {
    // The other branch is discarded at compile time, so the byte loops are not even instantiated
    // for wider or premultiplied types.
    if constexpr (isPlainBytes(type))
        return {toFloats<type>, fromFloats<type>, toBytes<type>, fromBytes<type>};
    else
        return {toFloats<type>, fromFloats<type>};
}

template <int... types>
constexpr auto convertersOfEach(std::integer_sequence<int, types...>) {
    return std::array{convertersOf<PixelType(types)>()...};
}

// Indexed by the value of `PixelType`, so `RGBA8` is entry 12. `unknown` is -1 and has no entry:
// it must not get this far.
constexpr auto converters = convertersOfEach(std::make_integer_sequence<int, pixelTypeCount>());

} // namespace

PixelType intermediateTypeFor(PixelType source, PixelType target) {
    return isPlainBytes(source) && isPlainBytes(target) ? PixelType::RGBA8 : PixelType::RGBAF32;
}

void convertToIntermediateScanline(PixelType sourceType, const std::uint8_t* source,
                                   PixelType intermediateType, std::uint8_t* intermediate, int width) {
    const RowConverters& row = converters[int(sourceType)];
    (intermediateType == PixelType::RGBA8 ? row.toBytes : row.toFloats)(source, intermediate, width);
}

void convertFromIntermediate(PixelType intermediateType, const std::uint8_t* intermediate,
                             PixelType targetType, std::uint8_t* target, int width) {
    const RowConverters& row = converters[int(targetType)];
    (intermediateType == PixelType::RGBA8 ? row.fromBytes : row.fromFloats)(intermediate, target, width);
}

void scanlinesConvert(Scanlines<const std::uint8_t> source, Scanlines<std::uint8_t> target, int width,
                      int height, std::uint8_t* scratch) {
    const PixelType intermediate = intermediateTypeFor(source.type, target.type);
    // The wide counter makes `y * pitch` a `ptrdiff_t` product, and a negative pitch walks back
    // from `first`.
    for (std::ptrdiff_t y = 0; y < height; ++y) {
        const std::uint8_t* in = source.first + y * source.pitch;
        std::uint8_t* out = target.first + y * target.pitch;
        // Tested first, so equal types are copied bit for bit and never rounded on a way through
        // floats.
        if (source.type == target.type) {
            std::memcpy(out, in, std::size_t(width) * pixelTypeSize(source.type));
        } else if (source.type == intermediate) {
            convertFromIntermediate(intermediate, in, target.type, out, width);
        } else if (target.type == intermediate) {
            convertToIntermediateScanline(source.type, in, intermediate, out, width);
        } else {
            // The one case that touches `scratch`: L16 to RGB8 at a width of 100 puts 1600 bytes
            // of `RGBAF32` there.
            convertToIntermediateScanline(source.type, in, intermediate, scratch, width);
            convertFromIntermediate(intermediate, scratch, target.type, out, width);
        }
    }
}

} // namespace vexim
