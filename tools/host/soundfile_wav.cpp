// Sound files where libsndfile is not at hand, as in the Windows build: WAV only, read from 16-bit or
// 32-bit float samples and written as 32-bit floats, which is all that the developer's host needs.

#include "host/soundfile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace host {
namespace {

constexpr std::uint16_t pcmFormat = 1, floatFormat = 3;

// Starts at the highest byte: 34 12 in hexadecimal gives 0x1234. The unsigned cast keeps a byte
// above 0x7f from spreading its sign over the upper bits. At most 4 bytes fit.
std::uint32_t littleEndian(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[i]);
    return value;
}

// The inverse of littleEndian: 0x1234 with a count of 2 appends 34, then 12.
void put(std::string& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        out += char(value >> 8 * i);
}

} // namespace

Sound readSound(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The stream state catches a file that could not be opened; the size test comes before the
    // tags are compared.
    if (!file || bytes.size() < 12 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE"))
        throw std::runtime_error("cannot read " + path + ": not a WAV file");

    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    // Chunks start after the 12 bytes of RIFF, size and WAVE. Each needs 8 bytes of its own for a
    // tag and a size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const char* chunk = bytes.data() + at;
        // The declared size is capped at what the file holds, so a data chunk cut short still
        // yields the samples that are there.
        const std::size_t size = std::min<std::size_t>(littleEndian(chunk + 4, 4), bytes.size() - at - 8);
        // The fields read below end 16 bytes into the chunk's body.
        if (!std::memcmp(chunk, "fmt ", 4) && size >= 16) {
            format = littleEndian(chunk + 8, 2);
            channels = littleEndian(chunk + 10, 2);
            rate = littleEndian(chunk + 12, 4);
            bits = littleEndian(chunk + 22, 2);
        } else if (!std::memcmp(chunk, "data", 4)) {
            const bool isFloat = format == floatFormat && bits == 32,
                       isShort = format == pcmFormat && bits == 16;
            // The values are still zero if no format chunk came before the data, so that order is
            // required. The test also keeps frameBytes from being zero.
            if (!channels || !rate || !(isFloat || isShort))
                throw std::runtime_error("cannot read " + path + ": only 16-bit and float WAV files");
            // A 16-bit stereo frame takes 2 * 16 / 8 = 4 bytes; leftover bytes that do not fill a
            // frame are dropped.
            const std::size_t frameBytes = channels * bits / 8;
            Sound sound = Sound::silence(rate, int(channels), int(size / frameBytes));
            for (std::size_t i = 0; i < size / frameBytes * channels; ++i) {
                const char* sample = chunk + 8 + i * bits / 8;
                const std::uint32_t word = littleEndian(sample, int(bits / 8));
                // Sample i of the interleaved data belongs to channel i % channels: in stereo,
                // sample 5 is frame 2 of channel 1. Dividing by 32768 maps 16-bit values to -1 up
                // to just under 1.
                sound.channels[i % channels][i / channels] =
                    isFloat ? std::bit_cast<float>(word) : float(std::int16_t(word)) / 32768;
            }
            return sound;
        }
        // Chunks are padded to an even length, and the pad byte is not part of the size: a body of
        // 3 bytes advances by 12.
        at += 8 + size + size % 2;
    }
    throw std::runtime_error("cannot read " + path + ": no sound in it");
}

void writeSound(const std::string& path, const Sound& sound) {
    const auto channels = std::uint32_t(sound.channels.size()), rate = std::uint32_t(sound.sampleRate);
    const std::uint32_t dataBytes = std::uint32_t(sound.frames()) * channels * 4;
    std::string out = "RIFF";
    // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header
    // and the samples.
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, floatFormat, 2);
    put(out, channels, 2);
    put(out, rate, 4);
    // Bytes per second, then bytes per frame: stereo at 48000 Hz gives 384000 and 8.
    put(out, rate * channels * 4, 4);
    put(out, channels * 4, 2);
    put(out, 32, 2);
    out += "data";
    put(out, dataBytes, 4);
    for (int i = 0; i < sound.frames(); ++i)
        for (const std::vector<float>& channel : sound.channels)
            put(out, std::bit_cast<std::uint32_t>(channel[i]), 4);

    std::ofstream file(path, std::ios::binary);
    // Flushing here brings out a failure of buffered writes while it can still be reported.
    if (file.write(out.data(), std::streamsize(out.size())) && file.flush())
        return;
    if (std::filesystem::is_regular_file(path))
        std::filesystem::remove(path);
    throw std::runtime_error("cannot write " + path);
}

} // namespace host
