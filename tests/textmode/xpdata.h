#pragma once

// REXPaint images made on the spot, in a gzip member with a plain 10-byte header.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace textmode::test {

using Bytes = std::vector<std::uint8_t>;

struct XPCellData {
    std::uint8_t code;
    std::uint8_t fg[3], bg[3];
};

inline void putS32(Bytes& out, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(std::uint32_t(value) >> (8 * i)));
}

/// One layer, its cells in column order.
inline void appendLayer(Bytes& image, int width, int height, const std::vector<XPCellData>& cells) {
    putS32(image, width);
    putS32(image, height);
    for (const XPCellData& cell : cells) {
        putS32(image, cell.code);
        image.insert(image.end(), cell.fg, cell.fg + 3);
        image.insert(image.end(), cell.bg, cell.bg + 3);
    }
}

inline Bytes gzipped(const Bytes& data, std::uint32_t claimedSize) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    Bytes deflated(deflateBound(&stream, uLong(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = deflated.data();
    stream.avail_out = uInt(deflated.size());
    deflate(&stream, Z_FINISH);
    deflated.resize(stream.total_out);
    deflateEnd(&stream);

    Bytes file(10 + deflated.size() + 8);
    const std::uint8_t header[10] = {0x1F, 0x8B, 0x08, 0, 0, 0, 0, 0, 0, 3};
    std::copy(header, header + 10, file.begin());
    std::copy(deflated.begin(), deflated.end(), file.begin() + 10);
    file.resize(10 + deflated.size());
    putS32(file, std::int32_t(crc32(0, data.data(), uInt(data.size()))));
    putS32(file, std::int32_t(claimedSize));
    return file;
}

inline Bytes gzipped(const Bytes& data) {
    return gzipped(data, std::uint32_t(data.size()));
}

} // namespace textmode::test
