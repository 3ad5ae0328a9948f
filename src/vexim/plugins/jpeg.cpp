#include "vexim/plugins/jpeg.h"

#include "vexim/codecs/jpeg/jpegload.h"
#include "vexim/plugins/loading.h"

namespace vexim {

bool detectJPEG(IOStream& stream) {
    return startsWith(stream, "\xFF\xD8");
}

void loadJPEG(Image& image, IOStream& stream, LoadFlags flags) {
    if (!validLoadFlags(flags)) {
        image.fail(errors::invalidFlags);
        return;
    }
    // The codec has no grey with alpha: the conversion afterwards makes that.
    const int channels = requestedChannels(flags);
    finishLoad(image, jpeg::decompress_jpeg_image_from_stream(stream, channels == 2 ? 0 : channels), flags);
}

} // namespace vexim
