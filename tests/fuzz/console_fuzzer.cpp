#include "textmode/console.h"

#include <zlib.h>

#include <vector>

// The first byte chooses what the rest is: markup, a compressed screen as it comes, or the inside of a
// screen, compressed here so that the layers behind the gzip get the exercise. Each run ends with a render,
// so that whatever the cells hold is drawn.

namespace {

std::vector<std::uint8_t> gzipped(const std::uint8_t* data, std::size_t size) {
    z_stream stream{};
    deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> file(10 + deflateBound(&stream, uLong(size)) + 8);
    const std::uint8_t header[10] = {0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 3};
    std::copy(header, header + 10, file.begin());
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    stream.next_out = file.data() + 10;
    stream.avail_out = uInt(file.size() - 18);
    deflate(&stream, Z_FINISH);
    file.resize(10 + stream.total_out);
    deflateEnd(&stream);
    for (std::uint32_t value : {std::uint32_t(crc32(0, data, uInt(size))), std::uint32_t(size)})
        for (int i = 0; i < 4; ++i)
            file.push_back(std::uint8_t(value >> (8 * i)));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    static textmode::TM_Console console;
    static std::vector<textmode::TM_RGBA> pixels(300 * 200);
    console.size(32, 20);
    textmode::TM_Options options;
    options.dirtyRectTracking = true;
    options.crtEmulation = options.vignetting = options.tonemapping = true;
    console.options(options);
    console.outbuf(pixels.data(), 300, 200, 300 * 4);
    console.locate(data[1] % 40 - 4, data[1] / 40 - 2);

    const std::uint8_t* rest = data + 2;
    const std::size_t restSize = size - 2;
    switch (data[0] % 3) {
    case 0: console.cprint({reinterpret_cast<const char*>(rest), restSize}); break;
    case 1: console.drawXP({rest, restSize}, -1); break;
    default: console.drawXP(gzipped(rest, restSize), data[1]); break;
    }
    console.render();
    return 0;
}
