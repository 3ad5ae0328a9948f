/*
 * Runs bytes through a shell command, with a temporary file as its input and a pipe for its
 * output, so that neither side waits for the other to read.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace support {

/// What a shell command writes when it reads `input`. Throws when the command fails.
inline std::vector<std::uint8_t> filterThrough(const std::string& command,
                                               std::span<const std::uint8_t> input) {
    std::FILE* const spool = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), spool);
    // Without this, bytes still in the stream's own buffer would be missing from what the command
    // reads.
    std::fflush(spool);
    std::FILE* const pipe = popen((command + " < /dev/fd/" + std::to_string(fileno(spool))).c_str(), "r");
    std::vector<std::uint8_t> output;
    // An `int` keeps the byte 255 apart from `EOF`.
    for (int byte; (byte = std::fgetc(pipe)) != EOF;)
        output.push_back(std::uint8_t(byte));
    std::fclose(spool);
    if (pclose(pipe) != 0)
        throw std::runtime_error("failed: " + command);
    return output;
}

} // namespace support
