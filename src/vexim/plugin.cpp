/*
 * Holds the table that ties each image format to its names and functions. Identification runs the
 * detectors in table order and takes the index of the first match as the format, so the rows must
 * stay in the order of `ImageFormat`. A row with a detector but no loader lets a load report that
 * the format cannot be decoded, rather than that it is unknown.
 */
#include "vexim/plugin.h"

#include "vexim/plugins/jpeg.h"
#include "vexim/plugins/loading.h"
#include "vexim/plugins/png.h"
#include "vexim/plugins/qoi.h"
#include "vexim/plugins/vxw.h"
#include "zarvo/core/binary.h"

namespace vexim {
namespace {

// Formats that are only recognised, so that the error can say what is the matter.

bool detectDDS(IOStream& stream) {
    return startsWith(stream, "DDS ");
}

bool detectTGA(IOStream&) {
    // The row still has to exist, because it keeps the later formats at their index.
    return false; // it has no magic number
}

bool detectGIF(IOStream& stream) {
    return startsWith(stream, "GIF87a") || startsWith(stream, "GIF89a");
}

bool detectBMP(IOStream& stream) {
    constexpr std::size_t fileHeaderSize = 14;
    constexpr std::uint32_t infoHeaderSizes[] = {12, 40, 52, 56, 108, 124};

    std::uint8_t head[fileHeaderSize + 4];
    // Two letters are weak evidence, so the little-endian size that follows the 14-byte file
    // header must also be a listed one. A file shorter than 18 bytes is refused.
    if (!startsWith(stream, "BM") || !peek(stream, head))
        return false;
    zarvo::ByteReader reader(head);
    reader.skip(fileHeaderSize);
    return std::ranges::count(infoHeaderSizes, reader.popLE<std::uint32_t>()) > 0;
}

bool detectJXL(IOStream& stream) {
    return startsWith(stream, "\xFF\x0A");
}

} // namespace

constinit const std::array<ImageFormatPlugin, 10> g_plugins = {{
    {"JPEG", "jpg,jpeg,jif,jfif", "image/jpeg", loadJPEG, nullptr, detectJPEG},
    {"PNG", "png", "image/png", loadPNG, savePNG, detectPNG},
    {"QOI", "qoi", "image/qoi", loadQOI, nullptr, detectQOI},
    {"QOIX", "qoix", "image/qoix", loadQOIX, nullptr, detectQOIX},
    {"DDS", "dds", "image/vnd.ms-dds", nullptr, nullptr, detectDDS},
    {"TGA", "tga", "image/tga", nullptr, nullptr, detectTGA},
    {"GIF", "gif", "image/gif", nullptr, nullptr, detectGIF},
    {"BMP", "bmp,dib", "image/bmp", nullptr, nullptr, detectBMP},
    {"JPEG XL", "jxl", "image/jxl", nullptr, nullptr, detectJXL},
    {"VXW", "vxw", "image/vxw", loadVXW, nullptr, detectVXW},
}};

} // namespace vexim
