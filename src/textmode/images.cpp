// REXPaint images: gzip around layers of cells, each cell a code page 437 character and two colours.

#include "textmode/console.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace textmode {
namespace {

constexpr std::size_t gzipHeaderBytes = 10; // plain: no name, comment or extra field
constexpr std::size_t gzipTrailerBytes = 8;
constexpr int maxLayers = 9;
constexpr int cellBytes = 10;

// Deflate cannot expand data by more than this, so a trailer that claims more is damaged, and is refused
// before anything is allocated for it.
constexpr std::size_t maxInflationRatio = 1032;

/// Reads the inflated image. Past its end there is nothing more, and reading stops.
class XPReader {
public:
    explicit XPReader(std::span<const std::uint8_t> data) : data_(data) {}

    bool has(std::size_t bytes) const { return data_.size() - at_ >= bytes; }
    std::int32_t s32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= std::uint32_t(byte()) << (8 * i);
        return std::int32_t(value);
    }
    std::uint8_t byte() { return at_ < data_.size() ? data_[at_++] : 0; }
    void skip(std::size_t bytes) { at_ += std::min(bytes, data_.size() - at_); }

private:
    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
};

/// The palette index nearest to a colour, weighing green most as the eye does. The lowest index wins a tie.
int nearestEntry(const TM_Console& console, int r, int g, int b) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const TM_RGBA entry = console.paletteEntry(i);
        const long dr = r - entry.r, dg = g - entry.g, db = b - entry.b;
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

} // namespace

/// A raw deflate decoder, reset for each image rather than made anew, so that the scenes, which draw their
/// pictures at every frame, do not allocate.
struct TM_Console::Inflater {
    Inflater() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready)
            inflateEnd(&stream);
    }

    bool inflateAll(std::span<const std::uint8_t> deflated, std::uint8_t* out, std::size_t outBytes) {
        if (!ready || inflateReset(&stream) != Z_OK)
            return false;
        stream.next_in = const_cast<Bytef*>(deflated.data());
        stream.avail_in = uInt(deflated.size());
        stream.next_out = out;
        stream.avail_out = uInt(outBytes);
        return inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.total_out == outBytes;
    }

    z_stream stream{};
    bool ready = false;
};

// Here, where the inflater is a complete type.
TM_Console::TM_Console() {
    palette(0);
    renderedPalette_ = palette_;
}

TM_Console::~TM_Console() = default;

void TM_Console::drawXP(std::span<const std::uint8_t> data, int layerMask) {
    if (data.size() < 18 || data[0] != 0x1F || data[1] != 0x8B || data[2] != 0x08)
        return;
    const std::uint8_t* trailer = data.data() + data.size() - 4;
    const std::uint32_t inflatedBytes =
        trailer[0] | trailer[1] << 8 | trailer[2] << 16 | std::uint32_t(trailer[3]) << 24;
    const auto deflated = data.subspan(gzipHeaderBytes, data.size() - gzipHeaderBytes - gzipTrailerBytes);
    if (inflatedBytes >= 0x80000000u || inflatedBytes > deflated.size() * maxInflationRatio)
        return;

    if (xpScratch_.capacity() < inflatedBytes)
        xpScratch_.reserve(inflatedBytes + 2 * xpScratch_.capacity());
    xpScratch_.resize(inflatedBytes);
    if (!inflater_)
        inflater_ = zarvo::mallocNew<Inflater>();
    if (!inflater_->inflateAll(deflated, xpScratch_.data(), inflatedBytes))
        return;

    XPReader reader(xpScratch_);
    reader.s32(); // the version
    const std::int32_t layers = reader.s32();
    if (layers < 1 || layers > maxLayers)
        return;
    const int x0 = top().column, y0 = top().row;
    for (int k = 0; k < layers && reader.has(8); ++k) {
        const std::int32_t width = reader.s32(), height = reader.s32();
        if (width <= 0 || height <= 0)
            continue;
        const std::size_t cells = std::size_t(width) * std::size_t(height);
        if (!(layerMask >> k & 1)) {
            reader.skip(cells * cellBytes);
            continue;
        }
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                if (!reader.has(cellBytes))
                    return;
                const std::uint8_t code = std::uint8_t(reader.s32());
                const int fr = reader.byte(), fgreen = reader.byte(), fb = reader.byte();
                const int br = reader.byte(), bgreen = reader.byte(), bb = reader.byte();
                if (br == 255 && bgreen == 0 && bb == 255)
                    continue;
                fg(nearestEntry(*this, fr, fgreen, fb));
                bg(nearestEntry(*this, br, bgreen, bb));
                putCell(x0 + x, y0 + y, CP437_TO_UNICODE[code]);
            }
    }
}

} // namespace textmode
