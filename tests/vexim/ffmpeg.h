#pragma once

// ffmpeg as an unrelated encoder and decoder.

#include "support/filter.h"
#include "vexim/pictures.h"

#include <string>

namespace vexim::test {

inline ByteVector runFfmpeg(const std::string& inputOptions, const ByteVector& input,
                            const std::string& outputOptions) {
    return support::filterThrough(
        "ffmpeg -nostdin -v error " + inputOptions + " -i /dev/stdin " + outputOptions + " -", input);
}

/// `format` is ffmpeg's name for the image's pixel type, and `codec` may be followed by options.
inline ByteVector encodeWithFfmpeg(const Image& image, const std::string& format, const std::string& codec) {
    const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
    return runFfmpeg("-f rawvideo -pix_fmt " + format + " -s " + size, samplesOf(image),
                     "-f image2pipe -c:v " + codec);
}

} // namespace vexim::test
