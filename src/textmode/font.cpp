// The console's font: the letters come from the system's 8 x 8 console font, built in as it is packaged,
// and a few glyphs are drawn here (see drawnglyphs.h).

#include "textmode/drawnglyphs.h"

#include "zarvo/core/vec.h"

#include <zlib.h>

#include <algorithm>

namespace textmode {

/// The packaged font file, gzip-compressed.
std::span<const std::uint8_t> packagedFont();

namespace {

// A half-open range of code points: `end` is the first one outside it.
struct GlyphRange {
    char32_t first, end;
    bool shared; ///< one blank glyph for the whole range
};

// The ranges don't overlap, so the first match in `glyphOf` is the only one. Adding a line is
// enough to cover more code points, at the cost of one stored glyph for each unless the range is
// shared.
constexpr GlyphRange GLYPH_RANGES[] = {
    {0x0000, 0x0020, true},  {0x0020, 0x0080, false}, {0x0080, 0x00A0, true},  {0x00A0, 0x0100, false},
    {0x0390, 0x03D0, false}, {0x2020, 0x2030, false}, {0x2122, 0x2123, false}, {0x2190, 0x219A, false},
    {0x2200, 0x2270, false}, {0x2300, 0x2322, false}, {0x23CE, 0x23D0, false}, {0x2500, 0x2580, false},
    {0x2580, 0x25A0, false}, {0x25A0, 0x2600, false}, {0x2630, 0x2640, false}, {0x2660, 0x2670, false},
    {0x3000, 0x3001, true},  {0xFF00, 0xFF5F, false},
};

constexpr int rangeCount = int(std::size(GLYPH_RANGES));

/// A console font (PSF versions 1 and 2) with its table from code points to glyphs.
class PackagedFont {
public:
    // The sizes are tested before the signature and header are read. Data that is too short or of
    // another kind leaves `map_` empty, so that `find` returns null for everything and the table
    // falls back on the drawn glyphs.
    explicit PackagedFont(std::span<const std::uint8_t> file) {
        inflateFile(file);
        if (data_.size() >= 4 && data_[0] == 0x36 && data_[1] == 0x04)
            readVersion1();
        else if (data_.size() >= 32 && data_[0] == 0x72 && data_[1] == 0xB5 && data_[2] == 0x4A &&
                 data_[3] == 0x86)
            readVersion2();
    }

    /// Null when the font has no glyph for it, or is not 8 x 8.
    const std::uint8_t* find(char32_t codePoint) const {
        // The factor 8 relies on both readers rejecting fonts of any other glyph size before they
        // fill `map_`. In a version 1 file glyph 65 lies at 4 + 65 * 8 = 524. The pointer leads
        // into `data_`, so it lasts no longer than this object.
        for (const Entry& entry : map_)
            if (entry.codePoint == codePoint)
                return data_.data() + glyphsAt_ + entry.glyph * 8;
        return nullptr;
    }

private:
    struct Entry {
        char32_t codePoint;
        std::uint32_t glyph;
    };

    void inflateFile(std::span<const std::uint8_t> file) {
        z_stream stream{};
        // Adding 16 makes zlib expect a gzip header and trailer.
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
            return;
        stream.next_in = const_cast<Bytef*>(file.data());
        stream.avail_in = uInt(file.size());
        std::uint8_t chunk[4096];
        int result = Z_OK;
        // Ends at the end of the stream or at any error. Truncated input ends it too, as `inflate`
        // reports Z_BUF_ERROR once it can make no progress. What was unpacked until then stays in
        // `data_`.
        while (result == Z_OK) {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            result = inflate(&stream, Z_NO_FLUSH);
            data_.append(std::span<const std::uint8_t>(chunk, sizeof chunk - stream.avail_out));
        }
        inflateEnd(&stream);
    }

    // Little-endian, whatever the machine. The top byte is widened to unsigned first, since as an
    // int it could be shifted into the sign bit. The caller must make sure that four bytes are
    // there.
    std::uint32_t u32(std::size_t at) const {
        return data_[at] | data_[at + 1] << 8 | data_[at + 2] << 16 | std::uint32_t(data_[at + 3]) << 24;
    }

    void readVersion1() {
        const int mode = data_[2], height = data_[3];
        const std::uint32_t glyphs = mode & 1 ? 512 : 256;
        glyphsAt_ = 4;
        // The table of code points follows the bitmaps: with 256 glyphs of 8 rows it starts at 4 +
        // 2048 = 2052.
        std::size_t at = glyphsAt_ + glyphs * height;
        if (height != 8 || !(mode & 2) || at > data_.size())
            return;
        for (std::uint32_t glyph = 0; glyph < glyphs && at + 2 <= data_.size(); at += 2) {
            const char32_t value = data_[at] | data_[at + 1] << 8;
            if (value == 0xFFFF)
                ++glyph;
            else if (value != 0xFFFE && !find(value))
                map_.pushBack({value, glyph});
        }
    }

    void readVersion2() {
        const std::uint32_t headerSize = u32(8), flags = u32(12), glyphs = u32(16), bytesPerGlyph = u32(20);
        const std::uint32_t height = u32(24), width = u32(28);
        glyphsAt_ = headerSize;
        // Widened before multiplying, so that with a 64-bit `size_t` a large count in the header
        // can't wrap round and pass the test below.
        std::size_t at = std::size_t(headerSize) + std::size_t(glyphs) * bytesPerGlyph;
        if (width != 8 || height != 8 || bytesPerGlyph != 8 || !(flags & 1) || at > data_.size())
            return;
        for (std::uint32_t glyph = 0; glyph < glyphs && at < data_.size();) {
            const std::uint8_t lead = data_[at];
            // 0xFF ends the list of the current glyph. Neither it nor 0xFE occurs in UTF-8, so
            // they can't be mistaken for a character.
            if (lead == 0xFF) {
                ++glyph, ++at;
                continue;
            }
            if (lead == 0xFE) { // sequences of combining characters: none of them is a single code point
                while (at < data_.size() && data_[at] != 0xFF)
                    ++at;
                continue;
            }
            // The lead byte gives the length, and the shifted mask keeps its payload bits. For E2
            // 94 80 the length is 3 and the mask 0x0F, so the value goes from 2 to 0x94 to 0x2500.
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t value = length == 1 ? lead : lead & (0x7F >> length);
            for (int i = 1; i < length && at + i < data_.size(); ++i)
                value = value << 6 | (data_[at + i] & 0x3F);
            at += length;
            if (!find(value))
                map_.pushBack({value, glyph});
        }
    }

    zarvo::Vec<std::uint8_t> data_;
    std::size_t glyphsAt_ = 0;
    zarvo::Vec<Entry> map_;
};

/// Every glyph of every range, laid out once from the packaged font and the drawn glyphs.
struct FontTable {
    // The first pass gives each range its offset, the second fills in the glyphs. Shared ranges
    // take no room: U+0020 to U+007F fill indices 0 to 95, and U+00A0 follows at 96. Glyphs are
    // copied, because `font` and its data are gone when the constructor returns.
    FontTable() {
        const PackagedFont font(packagedFont());
        std::size_t total = 0;
        for (int r = 0; r < rangeCount; ++r) {
            start[r] = total;
            total += GLYPH_RANGES[r].shared ? 0 : GLYPH_RANGES[r].end - GLYPH_RANGES[r].first;
        }
        glyphs.resize(total);
        for (int r = 0; r < rangeCount; ++r) {
            if (GLYPH_RANGES[r].shared)
                continue;
            for (char32_t c = GLYPH_RANGES[r].first; c < GLYPH_RANGES[r].end; ++c) {
                Glyph& glyph = glyphs[start[r] + (c - GLYPH_RANGES[r].first)];
                // A drawn glyph wins over the packaged one, and the question mark stands in when
                // neither exists.
                if (const auto drawn = glyphs::drawnGlyph(c))
                    glyph = *drawn;
                else if (const std::uint8_t* packaged = font.find(c))
                    std::copy_n(packaged, 8, glyph.begin());
                else
                    glyph = glyphs::notDefined;
            }
        }
    }

    std::array<std::size_t, rangeCount> start{};
    zarvo::Vec<Glyph> glyphs;
};

} // namespace

const Glyph& glyphOf(char32_t codePoint) {
    // Built at the first call, which therefore bears the cost of unpacking the font. The table is
    // never changed afterwards, so the references returned stay valid until the program's static
    // objects are destroyed.
    static const FontTable table;
    for (int r = 0; r < rangeCount; ++r) {
        const GlyphRange& range = GLYPH_RANGES[r];
        if (codePoint >= range.first && codePoint < range.end)
            return range.shared ? glyphs::blank : table.glyphs[table.start[r] + (codePoint - range.first)];
    }
    return glyphs::notDefined;
}

} // namespace textmode
