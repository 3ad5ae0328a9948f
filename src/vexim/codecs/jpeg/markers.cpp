/*
 * Reads the markers up to the data of each scan and leaves what they say in the shared `headers_`.
 * `locate_sof_marker` has to come first, since it fills the frame that scan headers are checked
 * against; each later call of `locate_sos_marker` goes on to the next scan. Both rely on
 * `process_markers`, which takes in tables and other segments until a marker turns up that its
 * caller must judge. Errors are kept in `input_`, so false without one means that no scan is left
 * or the stream ended.
 */
#include "vexim/codecs/jpeg/markers.h"

#include "vexim/heap.h"

#include <algorithm>
#include <numeric>

namespace vexim::jpeg {
namespace {

constexpr int largestSide = 16384;
constexpr int startSearchLength = 4095; // bytes after the first two
constexpr std::size_t lengthFieldSize = 2;
constexpr int bitsPerCoefficient = 16;

int popByte(zarvo::ByteReader& segment) {
    return segment.popBE<std::uint8_t>();
}

int popWord(zarvo::ByteReader& segment) {
    return segment.popBE<std::uint16_t>();
}

/// The upper and the lower half of the next byte.
std::pair<int, int> popNibbles(zarvo::ByteReader& segment) {
    const int byte = popByte(segment);
    return {byte >> 4, byte & 15};
}

bool startsFrame(std::uint8_t code) {
    using namespace marker;
    return code >= SOF0 && code <= SOF15 && code != DHT && code != JPG && code != DAC;
}

} // namespace

bool MarkerReader::locate_soi_marker() {
    std::uint8_t previous = input_.next();
    for (int skipped = 0; skipped <= startSearchLength; ++skipped) {
        const std::uint8_t current = input_.next();
        // The first two bytes are accepted as they are. A pair found later could be chance within
        // leading junk, so it must be followed by 0xFF or the end of the stream; otherwise the
        // search is over.
        if (previous == marker::prefix && current == marker::SOI)
            return skipped == 0 || input_.lookAhead(1).empty() || input_.lookAhead(1)[0] == marker::prefix;
        // Past its end the stream reads as EOI, so a short file leaves the loop here.
        if (previous == marker::prefix && current == marker::EOI)
            break;
        previous = current;
    }
    return false;
}

bool MarkerReader::locate_sof_marker() {
    if (!locate_soi_marker())
        return input_.fail(Error::notJPEG);
    const std::uint8_t code = process_markers();
    // After a failure the code is 0 and lands here too, but `fail` keeps the earlier reason.
    if (code != marker::SOF0 && code != marker::SOF1 && code != marker::SOF2)
        return input_.fail(code == marker::SOF9 ? Error::arithmeticCoding : Error::unsupportedFrameType);

    headers_.frame.progressive = code == marker::SOF2;
    // A stream that ends within the segment gives false without a reason, so one is added here.
    if (!readSegment(&MarkerReader::read_sof_marker, Error::badFrameLength))
        return input_.fail(Error::badFrameLength);
    return checkSampling();
}

bool MarkerReader::locate_sos_marker() {
    const std::uint8_t code = process_markers();
    // No error is recorded: this is the normal end of the scans, and also where a file cut short
    // arrives.
    if (code == marker::EOI)
        return false;
    if (code != marker::SOS)
        return input_.fail(Error::unexpectedMarker);
    // The order matters: reading the header proves the slots to be in range before
    // `checkScanTables` uses them as indices.
    return readSegment(&MarkerReader::read_sos_marker, Error::badScanLength) && checkScanTables() &&
           checkProgression();
}

std::uint8_t MarkerReader::process_markers() {
    while (!input_.failed()) {
        const std::uint8_t code = nextMarker();
        if (startsFrame(code) || code == marker::SOI || code == marker::EOI || code == marker::SOS)
            return code;
        processSegment(code);
    }
    return 0;
}

// Steps over stuffed zeros (FF 00), repeated prefixes (FF FF DA gives DA) and whatever else lies
// before the next marker. It needs no check for the end of the data, since `next` then supplies
// EOI. It never returns 0, which leaves that value free to mean failure in `process_markers`.
std::uint8_t MarkerReader::nextMarker() {
    for (std::uint8_t previous = 0;;) {
        const std::uint8_t current = input_.next();
        if (previous == marker::prefix && current != marker::prefix && current != 0)
            return current;
        previous = current;
    }
}

// The results of the parsers are dropped here. An error stays in `input_` and ends the loop in
// `process_markers`; a segment cut short leaves the stream at its end, where EOI comes next.
void MarkerReader::processSegment(std::uint8_t code) {
    using namespace marker;
    switch (code) {
    case DHT: readSegment(&MarkerReader::read_dht_marker, Error::badHuffmanSegment); break;
    case DQT: readSegment(&MarkerReader::read_dqt_marker, Error::badQuantisationSegment); break;
    case DRI: readSegment(&MarkerReader::readRestartInterval, Error::badRestartLength); break;
    case APP0: readSegment(&MarkerReader::readJFIF, Error::badSegmentLength); break;
    case APP1: readSegment(&MarkerReader::readExif, Error::badSegmentLength); break;
    case DAC: input_.fail(Error::arithmeticCoding); break;
    default:
        // TEM and the restart markers have no length field, so skipping them as segments would
        // misread what follows.
        if (code == TEM || code == JPG || (code >= RST0 && code <= RST7))
            input_.fail(Error::unexpectedMarker);
        else
            readSegment(nullptr, Error::badSegmentLength);
    }
}

// Hands the payload to `parse`, if there is one. False without an error when the stream ends first.
bool MarkerReader::readSegment(bool (MarkerReader::*parse)(Segment&), Error ifTooShort) {
    std::array<std::uint8_t, lengthFieldSize> lengthField;
    if (!input_.read(lengthField))
        return false;
    const std::size_t length = Segment(lengthField).popBE<std::uint16_t>();
    if (length < lengthFieldSize)
        return input_.fail(ifTooShort);

    const HeapBlock storage = allocateArray(length - lengthFieldSize);
    if (!storage)
        return input_.fail(Error::outOfMemory);
    const std::span payload(storage.get(), length - lengthFieldSize);
    Segment segment(payload);
    return input_.read(payload) && (!parse || (this->*parse)(segment));
}

bool MarkerReader::read_sof_marker(Segment& segment) {
    Frame& frame = headers_.frame;
    if (popByte(segment) != 8)
        return input_.fail(Error::badPrecision);
    frame.height = popWord(segment);
    if (frame.height < 1 || frame.height > largestSide)
        return input_.fail(Error::badHeight);
    frame.width = popWord(segment);
    if (frame.width < 1 || frame.width > largestSide)
        return input_.fail(Error::badWidth);
    frame.componentCount = popByte(segment);
    if (frame.componentCount > maxComponents)
        return input_.fail(Error::tooManyComponents);

    for (Component& component : std::span(frame.components).first(frame.componentCount)) {
        component.id = popByte(segment);
        std::tie(component.blocksAcross, component.blocksDown) = popNibbles(segment);
        component.quantisationId = popByte(segment);
    }
    // One check covers the reads above: the payload must be exactly 6 bytes and 3 more per
    // component, which is 15 for three.
    return (!segment.failed() && segment.rest().empty()) || input_.fail(Error::badFrameLength);
}

bool MarkerReader::checkSampling() {
    const Frame& frame = headers_.frame;
    if (frame.componentCount != 1 && frame.componentCount != 3)
        return input_.fail(Error::unsupportedColorSpace);
    for (int index = 0; index < frame.componentCount; ++index) {
        const Component& component = frame.components[index];
        const auto [fewest, most] = std::minmax(component.blocksAcross, component.blocksDown);
        const bool mayBeFiner = index == 0 && frame.componentCount > 1;
        // Of three components the first may be 2 x 2 and the others must be 1 x 1, so an MCU has
        // at most 4 + 1 + 1 = 6 blocks, the slots of an `McuLayout`. The lower limit keeps the
        // MCU's sides, which serve as divisors, from being zero.
        if (fewest < 1 || most > (mayBeFiner ? 2 : 1))
            return input_.fail(Error::unsupportedSampling);
        // Only the range is checked, since the table itself may still come before the scan.
        if (component.quantisationId >= std::ssize(headers_.quantisation))
            return input_.fail(Error::undefinedQuantisationTable);
    }
    return true;
}

bool MarkerReader::read_sos_marker(Segment& segment) {
    Scan& scan = headers_.scan = {};
    const int count = popByte(segment);
    // Two bytes per component and three after them, so the reads below cannot run short.
    if (count < 1 || count > maxComponents || std::ssize(segment.rest()) != 2 * count + 3)
        return input_.fail(Error::badScanLength);
    while (scan.componentCount < count)
        if (!readScanComponent(segment))
            return false;

    if (!headers_.frame.progressive) {
        scan.spectralEnd = blockLength - 1;
        return count == headers_.frame.componentCount || input_.fail(Error::badScanComponent);
    }
    scan.spectralStart = popByte(segment);
    scan.spectralEnd = popByte(segment);
    std::tie(scan.successiveHigh, scan.successiveLow) = popNibbles(segment);
    return true;
}

bool MarkerReader::readScanComponent(Segment& segment) {
    Scan& scan = headers_.scan;
    const auto known = std::span(headers_.frame.components).first(headers_.frame.componentCount);
    const auto index = int(std::ranges::find(known, popByte(segment), &Component::id) - known.begin());
    // An unknown id gives the end of the list. Duplicates are refused because the layout of a scan
    // needs distinct indices.
    if (index == std::ssize(known) || std::ranges::count(scan.componentList(), index) > 0)
        return input_.fail(Error::badScanComponent);

    const auto [dcId, acId] = popNibbles(segment);
    scan.components[scan.componentCount++] = index;
    scan.dcSlots[index] = dcId;
    scan.acSlots[index] = Headers::firstACSlot + acId;
    return std::max(scan.dcSlots[index], scan.acSlots[index]) < std::ssize(headers_.huffman) ||
           input_.fail(Error::undefinedHuffmanTable);
}

bool MarkerReader::checkScanTables() {
    const Scan& scan = headers_.scan;
    for (const int index : scan.componentList()) {
        // A scan of DC values alone (0 to 0) needs no AC table, and one of an AC band (1 to 63) no
        // DC table.
        if ((scan.spectralStart == 0 && !headers_.huffman[scan.dcSlots[index]]) ||
            (scan.spectralEnd > 0 && !headers_.huffman[scan.acSlots[index]]))
            return input_.fail(Error::undefinedHuffmanTable);
        if (!headers_.quantisation[headers_.frame.components[index].quantisationId])
            return input_.fail(Error::undefinedQuantisationTable);
    }
    return true;
}

// A progressive scan holds the DC values alone, or one component's AC band, and refines by one bit.
bool MarkerReader::checkProgression() {
    if (!headers_.frame.progressive)
        return true;
    const Scan& scan = headers_.scan;
    const bool validContents = scan.spectralStart == 0 ? scan.spectralEnd == 0 : scan.componentCount == 1;
    if (!validContents || scan.spectralStart > scan.spectralEnd || scan.spectralEnd >= blockLength)
        return input_.fail(Error::badSpectralSelection);
    // A high of 0 marks a first pass, with any low. After that, 2 to 1 is accepted and 2 to 0 is
    // not.
    if (scan.successiveHigh != 0 && scan.successiveLow != scan.successiveHigh - 1)
        return input_.fail(Error::badSuccessiveApproximation);

    // Ten bytes ask for a pass over the whole picture, so a small file could keep us busy for hours.
    coefficientPasses_ += scan.componentCount * (scan.spectralEnd - scan.spectralStart + 1);
    // The sum runs over the whole file. With three components the limit is 3 x 64 x 16 = 3072; a
    // DC scan of all three adds 3, and one of positions 1 to 63 adds 63.
    return coefficientPasses_ <= headers_.frame.componentCount * blockLength * bitsPerCoefficient ||
           input_.fail(Error::badSuccessiveApproximation);
}

bool MarkerReader::read_dht_marker(Segment& segment) {
    while (!segment.rest().empty()) {
        const auto [tableClass, id] = popNibbles(segment);
        const Bytes counts = segment.popBytes(huff_tables::longestCode);
        const int symbolCount = std::accumulate(counts.begin(), counts.end(), 0);
        if (symbolCount > 255)
            return input_.fail(Error::badHuffmanCounts);
        const Bytes symbols = segment.popBytes(symbolCount);
        if (segment.failed())
            return input_.fail(Error::badHuffmanSegment);

        const int slot = id + (tableClass & 1) * Headers::firstACSlot;
        if (slot >= std::ssize(headers_.huffman))
            return input_.fail(Error::badHuffmanSlot);
        // A new table replaces the one in its slot, so later scans use the latest.
        headers_.huffman[slot] = huff_tables::make_huff_table(counts, symbols);
        if (!headers_.huffman[slot])
            return input_.fail(Error::badHuffmanCounts);
    }
    return true;
}

bool MarkerReader::read_dqt_marker(Segment& segment) {
    while (!segment.rest().empty()) {
        const auto [wide, id] = popNibbles(segment);
        if (id >= std::ssize(headers_.quantisation))
            return input_.fail(Error::badQuantisationId);
        // Steps take two bytes each when `wide` is set, so a table is 128 bytes, not 64. Short
        // data is noticed only after the loop.
        for (std::int16_t& step : headers_.quantisation[id].emplace())
            step = std::int16_t(wide ? popWord(segment) : popByte(segment));
    }
    return !segment.failed() || input_.fail(Error::badQuantisationLength);
}

bool MarkerReader::readRestartInterval(Segment& segment) {
    if (segment.rest().size() != 2)
        return input_.fail(Error::badRestartLength);
    headers_.restartInterval = popWord(segment);
    return true;
}

bool MarkerReader::readJFIF(Segment& segment) {
    constexpr std::size_t identifierSize = 5;
    // Beyond this length the contents are not judged here, whereas `readExif` may refuse them.
    if (segment.rest().size() < identifierSize)
        return input_.fail(Error::badSegmentLength);
    headers_.density.readJFIF(segment.rest());
    return true;
}

bool MarkerReader::readExif(Segment& segment) {
    return headers_.density.readExif(segment.rest()) || input_.fail(Error::corruptData);
}

} // namespace vexim::jpeg
