/*
 * Loads QOI and QOIX files in the same three steps: `beginLoad` supplies the file, a codec decodes
 * its bytes, and `finishLoad` takes the result and the flags. When `beginLoad` yields nothing, the
 * load ends there.
 */
#include "vexim/plugins/qoi.h"

#include "vexim/codecs/qoi.h"
#include "vexim/codecs/qoix.h"
#include "vexim/plugins/loading.h"

namespace vexim {

bool detectQOI(IOStream& stream) {
    return startsWith(stream, qoiMagic);
}

void loadQOI(Image& image, IOStream& stream, LoadFlags flags) {
    // Without a request for colour the decoder gets 0, even if grey was asked for.
    const int channels = flags & LOAD_TO_RGB ? requestedChannels(flags) : 0;
    if (const auto file = beginLoad(image, stream, flags))
        finishLoad(image, qoi_decode(file->bytes(), channels), flags);
}

bool detectQOIX(IOStream& stream) {
    return startsWith(stream, qoixMagic);
}

void loadQOIX(Image& image, IOStream& stream, LoadFlags flags) {
    if (const auto file = beginLoad(image, stream, flags))
        finishLoad(image, qoix_lz4_decode(file->bytes()), flags);
}

} // namespace vexim
