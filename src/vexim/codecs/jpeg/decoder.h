#pragma once

#include "vexim/codecs/jpeg/entropy.h"
#include "vexim/codecs/jpeg/markers.h"
#include "vexim/codecs/jpeg/mcurow.h"

namespace vexim::jpeg {

/// Decodes one JPEG stream (ITU T.81), line by line.
///
/// It takes Huffman-coded 8-bit frames, sequential or progressive, of up to 16384 pixels each way, in grey
/// or in YCbCr with chroma at full or half resolution on either axis. A stream that is cut short still
/// gives a whole picture. Any bytes at all are safe to offer, and decoders share nothing.
class jpeg_decoder {
public:
    explicit jpeg_decoder(IOStream& stream) : input_(stream) {}

    /// Reads as far as the first line requires, which for a progressive frame is to the end.
    bool start();

    /// The next line from the top: a byte for each pixel of a grey frame, or R, G, B and 255.
    /// Valid until the next call. Empty after the last line, and after any failure.
    Bytes decode();

    /// Valid once `start` has succeeded.
    const Frame& frame() const { return headers().frame; }
    Density density() const { return headers().density; }

    Error error() const { return input_.error(); }

private:
    /// Every block of one component of a progressive frame, still quantised.
    struct coeff_buf {
        HeapArray<ZigZagBlock> blocks;
        std::size_t blocksAcross = 0;
    };

    const Headers& headers() const { return markers_.headers(); }
    const ZigZagBlock& quantisationOf(int component) const;
    ZigZagBlock& storedBlock(BlockPosition position);

    bool init_frame();
    bool init_scan();
    bool init_progressive();
    bool coeff_buf_open(int component);

    template <class DecodeBlock>
    bool decodeMcuRow(int mcuY, DecodeBlock decodeBlock);
    bool decode_scan();
    bool decode_next_row(int mcuY);
    void load_next_row(int mcuY);

    Input input_;
    MarkerReader markers_{input_};
    EntropyDecoder entropy_{input_, markers_.headers()};
    McuLayout layout_;
    std::array<coeff_buf, maxComponents> coefficients_;
    McuRow row_;
    int nextLine_ = 0;
    bool ready_ = false;
};

} // namespace vexim::jpeg
