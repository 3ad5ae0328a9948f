#pragma once

// ffmpeg as an unrelated encoder and decoder.

#include "vexim/pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace vexim::test {

inline ByteVector runFfmpeg(const std::string& inputOptions, const ByteVector& input,
                            const std::string& outputOptions) {
    std::string path = testing::TempDir() + "vexim-XXXXXX";
    const int file = mkstemp(path.data());
    EXPECT_EQ(write(file, input.data(), input.size()), ssize_t(input.size()));
    close(file);

    const std::string command =
        "ffmpeg -nostdin -v error " + inputOptions + " -i '" + path + "' " + outputOptions + " -";
    std::FILE* const pipe = popen(command.c_str(), "r");
    ByteVector output;
    for (int byte; (byte = std::fgetc(pipe)) != EOF;)
        output.push_back(std::uint8_t(byte));
    EXPECT_EQ(pclose(pipe), 0) << command;
    unlink(path.c_str());
    return output;
}

/// `format` is ffmpeg's name for the image's pixel type, and `codec` may be followed by options.
inline ByteVector encodeWithFfmpeg(const Image& image, const std::string& format, const std::string& codec) {
    const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
    return runFfmpeg("-f rawvideo -pix_fmt " + format + " -s " + size, samplesOf(image),
                     "-f image2pipe -c:v " + codec);
}

} // namespace vexim::test
