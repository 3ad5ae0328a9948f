#pragma once

#include "vexim/codecs/jpeg/density.h"
#include "vexim/codecs/jpeg/frame.h"
#include "vexim/codecs/jpeg/huffman.h"
#include "vexim/codecs/jpeg/input.h"

#include <optional>

namespace vexim::jpeg {

/// What the marker segments have said so far. A later segment replaces an earlier one's values.
struct Headers {
    static constexpr int firstACSlot = 4;

    Frame frame;
    Scan scan;
    std::array<std::optional<huff_tables>, 8> huffman;
    std::array<std::optional<ZigZagBlock>, 4> quantisation;
    int restartInterval = 0; ///< in MCUs; 0 for none
    Density density;
};

/// Reads everything in the stream but the entropy-coded data, and refuses what cannot be decoded safely.
/// The reason for a refusal is left with the input. A segment cut short counts as the end of the image.
class MarkerReader {
public:
    explicit MarkerReader(Input& input) : input_(input) {}

    const Headers& headers() const { return headers_; }

    /// Reads from the start of the stream to the end of the frame header.
    bool locate_sof_marker();

    /// Reads up to the data of the next scan, whose tables are then all defined.
    /// False also, without an error, at the end of the image.
    bool locate_sos_marker();

    /// Reads segments until a marker that starts an image, frame or scan or ends the image.
    /// Returns that marker, or 0 after a failure.
    std::uint8_t process_markers();

private:
    using Segment = zarvo::ByteReader;

    bool locate_soi_marker();
    std::uint8_t nextMarker();
    void processSegment(std::uint8_t code);
    bool readSegment(bool (MarkerReader::*parse)(Segment&), Error ifTooShort);

    bool read_sof_marker(Segment& segment);
    bool read_sos_marker(Segment& segment);
    bool read_dht_marker(Segment& segment);
    bool read_dqt_marker(Segment& segment);
    bool readRestartInterval(Segment& segment);
    bool readJFIF(Segment& segment);
    bool readExif(Segment& segment);
    bool readScanComponent(Segment& segment);

    bool checkSampling();
    bool checkScanTables();
    bool checkProgression();

    Input& input_;
    Headers headers_;
    int coefficientPasses_ = 0; // each adds at least one bit to its coefficient
};

} // namespace vexim::jpeg
