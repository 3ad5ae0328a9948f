/*
 * Decodes a whole picture: header, checks, coefficients, inverse wavelet, then colour. The
 * destination is written only by the last step, after everything that can fail.
 */
#include "vexim/codecs/vxw/vxw.h"

#include "vexim/codecs/vxw/bitplanes.h"
#include "vexim/codecs/vxw/color.h"
#include "vexim/codecs/vxw/wavelet.h"
#include "vexim/heap.h"

#include <optional>

namespace vexim {
namespace {

std::optional<VXW_image_descriptor_t> VXW_decode_header(BitReader& bits) {
    if (bits.read(8) != vxwMagic)
        return std::nullopt;
    VXW_image_descriptor_t header;
    // A stored 0xFFFF means 65536, which withinLimits later refuses.
    header.width = bits.read(16) + 1;
    header.height = bits.read(16) + 1;
    header.colorMode = VXWColorMode(bits.read(2));
    header.levels = bits.read(3) + 1;
    header.scanOrder = VXWScanOrder(bits.read(2));
    header.chromaDelay = bits.read(1);
    return bits.hasBits() ? std::optional(header) : std::nullopt;
}

} // namespace

VXWStatus VXW_decode(zarvo::Bytes source, std::uint8_t* destination, std::size_t& destinationSize,
                     VXW_image_descriptor_t* descriptor) {
    BitReader bits(source);
    const auto header = VXW_decode_header(bits);
    if (!header || (!destination && destinationSize != 0))
        return VXWStatus::invalidInput;
    if (!header->withinLimits())
        return VXWStatus::outsideLimits;
    if (descriptor)
        *descriptor = *header;

    const std::size_t size = header->planeSize() * header->planes();
    // The size is never 0, so a query with size 0 ends here, with the descriptor already filled.
    if (destinationSize < size) {
        destinationSize = size;
        return VXWStatus::destinationTooSmall;
    }

    // The planes must start at zero because the coefficient decoder sets bits with OR. It returns
    // false only for lack of memory, so data that ends early still gives a picture.
    const auto planes = allocateZeroed<std::int16_t>(size);
    if (!planes || !VXW_decode_coefficients(*header, bits, planes.get()) || !VXW_idwt(*header, planes.get()))
        return VXWStatus::outOfMemory;
    VXW_color_process(*header, planes.get(), destination);
    return VXWStatus::ok;
}

} // namespace vexim
