/*
 * Checks a word of load flags for contradictions and works out the pixel type it leads to.
 * `applyLoadFlags` splits a type into its three traits, changes those the flags name and joins
 * them again.
 */
#include "vexim/types.h"

#include <bit>

namespace vexim {

bool validLoadFlags(LoadFlags flags) {
    // Zero bits are fine as well: no request in a group leaves that trait alone.
    const auto atMostOneOf = [flags](LoadFlags choices) { return std::popcount(flags & choices) <= 1; };
    return atMostOneOf(LOAD_TO_GREY | LOAD_TO_RGB) && atMostOneOf(LOAD_ADD_ALPHA | LOAD_DROP_ALPHA) &&
           atMostOneOf(LOAD_TO_PREMUL | LOAD_TO_STRAIGHT) &&
           atMostOneOf(LOAD_TO_8BIT | LOAD_TO_16BIT | LOAD_TO_FP32);
}

PixelType applyLoadFlags(PixelType type, LoadFlags flags) {
    if (type == PixelType::unknown || !validLoadFlags(flags))
        return PixelType::unknown;

    PixelTraits traits = traitsOf(type);
    if (flags & (LOAD_TO_GREY | LOAD_TO_RGB))
        traits.isColor = flags & LOAD_TO_RGB;

    if (flags & LOAD_ADD_ALPHA && traits.alpha == AlphaKind::none)
        traits.alpha = AlphaKind::straight;
    if (flags & LOAD_DROP_ALPHA)
        traits.alpha = AlphaKind::none;
    // Comes after alpha is added or dropped, so L8 with `LOAD_ADD_ALPHA` and `LOAD_TO_PREMUL` ends
    // as LAP8, while a type left without alpha ignores the request.
    if (flags & (LOAD_TO_PREMUL | LOAD_TO_STRAIGHT) && traits.alpha != AlphaKind::none)
        traits.alpha = flags & LOAD_TO_PREMUL ? AlphaKind::premultiplied : AlphaKind::straight;

    if (flags & LOAD_TO_8BIT)
        traits.sample = SampleType::uint8;
    if (flags & LOAD_TO_16BIT)
        traits.sample = SampleType::uint16;
    if (flags & LOAD_TO_FP32)
        traits.sample = SampleType::float32;
    return pixelTypeOf(traits);
}

} // namespace vexim
