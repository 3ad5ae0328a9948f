/*
 * Supplies the steps around a codec: checking flags, reading a whole stream, and turning decoded
 * pixels into an image of the requested type and layout. Peeking puts the position back, which
 * lets one detector after another try the same stream. Failures of loading are recorded in the
 * image itself.
 */
#include "vexim/plugins/loading.h"

#include <cstring>

namespace vexim {

bool peek(IOStream& stream, std::span<std::uint8_t> destination) {
    const std::int64_t position = stream.tell();
    if (position < 0)
        return false;
    const bool complete = stream.read(destination.data(), 1, destination.size()) == destination.size();
    // The seek stands first so that the position is restored after a short read too.
    return stream.seek(position, SeekOrigin::start) && complete;
}

bool startsWith(IOStream& stream, std::string_view magic) {
    std::uint8_t head[8];
    return peek(stream, std::span(head).first(magic.size())) &&
           std::memcmp(head, magic.data(), magic.size()) == 0;
}

int requestedChannels(LoadFlags flags) {
    // Both choices must be made: grey with added alpha gives 2 and RGB without alpha gives 3, but
    // RGB alone gives 0.
    if (!(flags & (LOAD_TO_GREY | LOAD_TO_RGB)) || !(flags & (LOAD_ADD_ALPHA | LOAD_DROP_ALPHA)))
        return 0;
    return (flags & LOAD_TO_RGB ? 3 : 1) + (flags & LOAD_ADD_ALPHA ? 1 : 0);
}

std::optional<FileBytes> beginLoad(Image& image, IOStream& stream, LoadFlags flags) {
    const auto refuse = [&image](const char* message) {
        image.fail(message);
        return std::nullopt;
    };
    if (!validLoadFlags(flags))
        return refuse(errors::invalidFlags);

    // The size is found by going to the end, so the starting position does not matter. A position
    // that cannot be told becomes an I/O failure, while an empty stream passes with size 0.
    const std::int64_t size = stream.seek(0, SeekOrigin::end) ? stream.tell() : -1;
    if (size < 0 || !stream.seek(0, SeekOrigin::start))
        return refuse(errors::ioFailure);

    FileBytes file{allocateArray(size), std::size_t(size)};
    if (!file.block)
        return refuse(errors::allocationFailure);
    if (stream.read(file.block.get(), 1, file.size) != file.size)
        return refuse(errors::ioFailure);
    return file;
}

void finishLoad(Image& image, std::optional<DecodedPixels> decoded, LoadFlags flags) {
    if (!decoded) {
        image.fail(errors::decodingFailed);
        return;
    }
    // The cast turns a negative side into a huge one, -1 into 4294967295, so one comparison covers
    // both ends.
    if (unsigned(decoded->width) > maxImageSide || unsigned(decoded->height) > maxImageSide) {
        image.fail(errors::tooLarge);
        return;
    }
    // Members are initialised in order, so `data` gets the address before `allocation` takes the
    // block. This relies on their order in `Image`.
    image = {.type = decoded->type,
             .data = decoded->pixels.get(),
             .allocation = std::move(decoded->pixels),
             .width = decoded->width,
             .height = decoded->height,
             .layerCount = 1,
             .pitch = decoded->width * pixelTypeSize(decoded->type),
             .error = nullptr,
             .pixelAspectRatio = decoded->pixelAspectRatio,
             .resolutionDPI = decoded->resolutionDPI};
    // The result can be dropped, since a failed conversion is recorded in the image.
    image.convertTo(applyLoadFlags(image.type, flags), LayoutConstraints(flags));
}

} // namespace vexim
