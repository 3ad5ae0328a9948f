/*
 * Reads the pixel density from two kinds of JPEG metadata, as an aspect ratio and a vertical
 * resolution per inch. `readJFIF` takes fixed fields in a row, while `readExif` has
 * `walkDirectories` follow offsets through TIFF data. Both assign only after the reads have passed
 * their checks, so a segment that is cut short leaves earlier values alone. Where both kinds state
 * a measure, the one read later wins.
 */
#include "vexim/codecs/jpeg/density.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vexim::jpeg {
namespace {

using namespace std::string_view_literals;
using zarvo::ByteReader;
using zarvo::Bytes;

enum JFIFUnit { jfifNoUnit, jfifInch, jfifCentimetre };
enum ExifUnit { exifInch = 2, exifCentimetre = 3 };
enum ExifTag { xResolutionTag = 282, yResolutionTag = 283, resolutionUnitTag = 296 };

// Also catches the callers' divisions by zero: 300 / 0 is infinite and 0 / 0 is not a number, and
// both become unknown.
float measureOrUnknown(double value) {
    return std::isfinite(value) && value > 0 ? float(value) : unknownMeasure;
}

// 118 per centimetre is 11800 per metre, or about 300 per inch.
float perInch(double perCentimetre) {
    return float(perCentimetre * 100) / inchesPerMetre;
}

bool consume(ByteReader& reader, std::string_view signature) {
    return std::ranges::equal(reader.popBytes(signature.size()), signature);
}

/// Numbers at offsets into TIFF data. One outside the data is 0, and `failed` stays true.
class TiffData {
public:
    explicit TiffData(Bytes bytes) : bytes_(bytes) {
        constexpr std::uint16_t intel = 0x4949, motorola = 0x4D4D, magic = 42;
        const auto order = at<std::uint16_t>(0);
        // Either mark is one byte twice, so it reads alike in both orders. `bigEndian_` must be
        // set before the next number is read.
        bigEndian_ = order == motorola;
        failed_ = (order != intel && order != motorola) || at<std::uint16_t>(2) != magic;
    }

    template <class T>
    T at(std::size_t offset) {
        ByteReader reader(bytes_);
        reader.skip(offset);
        const T value = bigEndian_ ? reader.popBE<T>() : reader.popLE<T>();
        // Accumulates, so that a caller can read many numbers and check once.
        failed_ |= reader.failed();
        return value;
    }

    /// The fraction that the offset at `field` points to.
    double rationalVia(std::size_t field) {
        const std::size_t offset = at<std::uint32_t>(field);
        const double denominator = at<std::uint32_t>(offset + 4);
        const double numerator = at<std::uint32_t>(offset);
        return denominator > 0 ? numerator / denominator : 0;
    }

    bool failed() const { return failed_; }

private:
    Bytes bytes_;
    bool bigEndian_ = false;
    bool failed_ = false;
};

struct ExifResolution {
    // These values hold where no entry overrides them.
    double horizontal = 72, vertical = 72;
    int unit = exifInch;

    void readEntry(TiffData& tiff, std::size_t entry) {
        // The unit sits in this field itself. A fraction takes eight bytes, too long for the
        // field, which holds its offset instead.
        const std::size_t valueField = entry + 8;
        switch (tiff.at<std::uint16_t>(entry)) {
        case xResolutionTag: horizontal = tiff.rationalVia(valueField); break;
        case yResolutionTag: vertical = tiff.rationalVia(valueField); break;
        case resolutionUnitTag: unit = tiff.at<std::uint16_t>(valueField); break;
        }
    }
};

std::optional<ExifResolution> walkDirectories(Bytes bytes) {
    constexpr std::size_t firstLink = 4, countSize = 2, entrySize = 12, linkSize = 4;
    TiffData tiff(bytes);
    ExifResolution resolution;
    std::size_t walked = 0;
    for (std::size_t link = firstLink; const std::size_t directory = tiff.at<std::uint32_t>(link);) {
        // A directory at 8 with 3 entries has its link at 8 + 2 + 36 = 46 and adds 42 bytes to
        // `walked`. A link of 0 ends the chain.
        link = directory + countSize + entrySize * tiff.at<std::uint16_t>(directory);
        walked += link + linkSize - directory;
        if (tiff.failed() || walked > bytes.size()) // only a chain that loops is longer than the data
            return std::nullopt;
        for (std::size_t entry = directory + countSize; entry < link; entry += entrySize)
            resolution.readEntry(tiff, entry);
    }
    // A link outside the data also reads as 0 and ends the loop, so failure must be checked once
    // more.
    return tiff.failed() ? std::nullopt : std::optional(resolution);
}

} // namespace

void Density::readJFIF(Bytes segment) {
    ByteReader reader(segment);
    // The `sv` literal keeps the closing zero, so five bytes are compared.
    const bool isJFIF = consume(reader, "JFIF\0"sv);
    reader.skip(2); // the version
    const int unit = reader.popBE<std::uint8_t>();
    const double horizontal = reader.popBE<std::uint16_t>();
    const double vertical = reader.popBE<std::uint16_t>();
    if (!isJFIF || reader.failed())
        return;

    pixelAspectRatio = measureOrUnknown(horizontal / vertical);
    switch (unit) {
    case jfifNoUnit: resolutionDPI = unknownMeasure; break;
    case jfifInch: resolutionDPI = measureOrUnknown(vertical); break;
    case jfifCentimetre: resolutionDPI = measureOrUnknown(perInch(vertical)); break;
    }
}

bool Density::readExif(Bytes segment) {
    ByteReader reader(segment);
    if (!consume(reader, "Exif\0\0"sv))
        return true;
    // Offsets inside TIFF data count from its byte order mark, so the signature must be gone from
    // the front.
    const auto resolution = walkDirectories(reader.rest());
    if (!resolution)
        return false;

    const auto [horizontal, vertical, unit] = *resolution;
    if (unit == exifInch || unit == exifCentimetre) {
        pixelAspectRatio = measureOrUnknown(horizontal / vertical);
        resolutionDPI = measureOrUnknown(unit == exifInch ? vertical : perInch(vertical));
    }
    return true;
}

} // namespace vexim::jpeg
