/*
 * Reads PNG files with stb_image, which takes its bytes through three callbacks over an
 * `IOStream`. `loadPNG` goes over the stream up to three times: to learn the sample width, to
 * decode, and to look for the chunk of physical sizes. The stream's position is the state these
 * passes share, so each later one returns to the start before it reads. The results gather in a
 * `DecodedPixels`, which `finishLoad` takes over together with the flags.
 */
#include "vexim/plugins/loading.h"
#include "vexim/plugins/png.h"
#include "zarvo/core/binary.h"

// Without failure strings stb keeps no state between calls, so threads may decode side by side.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_FAILURE_STRINGS
#define STBI_NO_THREAD_LOCALS
#include <stb/stb_image.h>

namespace vexim {
namespace {

int stb_read(void* stream, char* destination, int size) {
    return int(static_cast<IOStream*>(stream)->read(destination, 1, size));
}

void stb_skip(void* stream, int size) {
    // stb passes a negative size to step back over bytes it has read; a seek from the current
    // position covers that too.
    static_cast<IOStream*>(stream)->seek(size, SeekOrigin::current);
}

int stb_eof(void* stream) {
    return static_cast<IOStream*>(stream)->eof();
}

constexpr stbi_io_callbacks callbacks = {stb_read, stb_skip, stb_eof};

std::optional<DecodedPixels> decode(IOStream& stream, SampleType sample, int channels) {
    int width = 0, height = 0, fileChannels = 0;
    const auto run = [&](auto load) -> void* {
        return load(&callbacks, &stream, &width, &height, &fileChannels, channels);
    };
    void* pixels =
        sample == SampleType::uint16 ? run(stbi_load_16_from_callbacks) : run(stbi_load_from_callbacks);
    if (!pixels)
        return std::nullopt;
    // stb reports the file's own channel count even when it was asked for another, so a request
    // decides the type. With 0 requested, a grey file with alpha reports 2 and becomes LA.
    return DecodedPixels{HeapBlock(static_cast<std::uint8_t*>(pixels)),
                         pixelTypeOf(channels ? channels : fileChannels, sample), width, height};
}

/// Moves the stream to the data of the first chunk named `name`, if there is one of `size` bytes.
bool seekChunk(IOStream& stream, std::string_view name, std::size_t size) {
    constexpr int checksumSize = 4;
    std::uint8_t head[8];
    bool inFile = stream.seek(pngSignature.size(), SeekOrigin::start);
    while (inFile && stream.read(head, sizeof head, 1) == 1) {
        zarvo::ByteReader reader(head);
        const auto length = reader.popBE<std::uint32_t>();
        if (reader.popBE<std::uint32_t>() == zarvo::fourCC(name))
            return length == size;
        // Widened first, because a length near 2^32 plus 4 would wrap round in 32 bits. A 13-byte
        // chunk is passed with a step of 17.
        inFile = stream.seek(std::int64_t(length) + checksumSize, SeekOrigin::current);
    }
    return false;
}

/// stb passes over the chunk that holds the physical size.
void readPhysicalSize(IOStream& stream, DecodedPixels& decoded) {
    constexpr std::uint8_t unitMetre = 1;

    std::uint8_t chunk[9];
    if (!seekChunk(stream, "pHYs", sizeof chunk) || stream.read(chunk, sizeof chunk, 1) != 1)
        return;
    zarvo::ByteReader reader(chunk);
    const auto across = float(reader.popBE<std::uint32_t>());
    const auto down = float(reader.popBE<std::uint32_t>());
    if (across == 0 || down == 0)
        return;
    decoded.pixelAspectRatio = across / down;
    // 2835 dots per metre give about 72 DPI; with another unit the resolution stays unset.
    if (reader.popBE<std::uint8_t>() == unitMetre)
        decoded.resolutionDPI = down / inchesPerMetre;
}

} // namespace

bool detectPNG(IOStream& stream) {
    return startsWith(stream, pngSignature);
}

void loadPNG(Image& image, IOStream& stream, LoadFlags flags) {
    if (!validLoadFlags(flags)) {
        image.fail(errors::invalidFlags);
        return;
    }
    const bool fileIs16Bit = stbi_is_16_bit_from_callbacks(&callbacks, &stream);
    if (!stream.seek(0, SeekOrigin::start)) {
        image.fail(errors::ioFailure);
        return;
    }
    // A 16-bit file keeps its width unless 8 bits are asked for, so a request for floats starts
    // from full precision.
    const bool wide = flags & LOAD_TO_16BIT || (fileIs16Bit && !(flags & LOAD_TO_8BIT));
    auto decoded = decode(stream, wide ? SampleType::uint16 : SampleType::uint8, requestedChannels(flags));
    if (decoded)
        readPhysicalSize(stream, *decoded);
    finishLoad(image, std::move(decoded), flags);
}

} // namespace vexim
