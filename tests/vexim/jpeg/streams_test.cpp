// Streams written by hand, for what no encoder produces.

#include "vexim/codecs/jpeg/decoder.h"
#include "vexim/image.h"

#include <gtest/gtest.h>

namespace vexim::jpeg {
namespace {

using Stream = std::string;

/// Bytes from digits of `digitBits` bits each; spaces are ignored and the last byte is padded with ones.
Stream fromDigits(std::string digits, int digitBits) {
    std::erase(digits, ' ');
    const std::size_t perByte = 8 / digitBits;
    // The negated unsigned size works because perByte is 2 or 8, a power of two: 17 binary digits
    // get 7 ones and make 3 bytes.
    digits.append(-digits.size() % perByte, '1');
    Stream bytes;
    for (std::size_t i = 0; i < digits.size(); i += perByte)
        bytes += char(std::stoi(digits.substr(i, perByte), nullptr, 1 << digitBits));
    return bytes;
}

Stream hex(const std::string& digits) {
    return fromDigits(digits, 4);
}

Stream bits(const std::string& digits) {
    // No zero byte is stuffed after FF, so eight ones that fill a byte would read as the start of
    // a marker.
    return fromDigits(digits, 1);
}

Stream repeated(const Stream& part, int times) {
    return times == 0 ? "" : part + repeated(part, times - 1);
}

Stream segment(std::uint8_t code, const Stream& payload) {
    // The length counts its own two bytes but not the marker, so an empty payload gives 2.
    const std::size_t length = payload.size() + 2;
    return Stream{'\xFF', char(code), char(length >> 8), char(length)} + payload;
}

Stream huffmanTable(const std::string& slot, const std::string& counts, const Stream& symbols) {
    // slot is the table's class and number, 00 for DC table 0 and 10 for AC table 0. counts gives
    // the number of codes for each length from one bit up, filled with zeros to 16 entries: 00 03
    // means three codes of two bits. Symbols are not checked against counts, which the faulty
    // tables rely on.
    return segment(marker::DHT, hex(slot + counts) + Stream(16 - hex(counts).size(), 0) + symbols);
}

Stream sof(const std::string& payload, std::uint8_t code = marker::SOF0) {
    // The payload holds precision, height, width and component count, then id, sampling and
    // quantisation table for each component. In 08 0001 0010 01 011100 that is 8 bits, one line of
    // 16 pixels and one component.
    return segment(code, hex(payload));
}

Stream sos(const std::string& payload) {
    // After the component count come id and table numbers for each, then the first and last
    // coefficient and the two bit positions of successive approximation. 01 0100 003F00 sends
    // coefficients 0 to 63 of component 1 in full.
    return segment(marker::SOS, hex(payload));
}

Stream exif(const std::string& tiff) {
    // Offsets within tiff count from its own first byte, after the six bytes put before it here.
    return segment(marker::APP1, "Exif" + hex("0000" + tiff));
}

Stream jfif(const std::string& density) {
    // density is a unit byte and two 16-bit values, across and down. The zeros at the end mean no
    // thumbnail.
    return segment(marker::APP0, "JFIF" + hex("00 0102" + density + "0000"));
}

// DC codes: 00 no change, 01 seven bits, 10 sixteen bits.
// AC codes: 000 end of block, 001 sixteen zeros, 010 fifteen zeros and one bit, 011 two bits,
// and 1000000000000000 seven bits.
const Stream soi = hex("FFD8");
// Every quantisation step is 1, so a scan's values are the coefficients themselves.
const Stream tables =
    segment(marker::DQT, hex("00") + Stream(64, 1)) + huffmanTable("00", "00 03", hex("00 07 10")) +
    huffmanTable("10", "00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 01", hex("00 F0 F1 02 07"));

// Two grey blocks side by side; the first has a DC value of 80 and the second repeats it.
const Stream greyFrame = "08 0001 0010 01 011100";
const Stream sequential = soi + tables + sof(greyFrame);
const Stream progressive = soi + tables + sof(greyFrame, marker::SOF2);
const Stream color = soi + tables + sof("08 0001 0001 03 012200 021100 031100");
const Stream fullScan = sos("01 0100 003F00");
// The seven bits 1010000 set DC to 80, which lifts a block by 80 / 8 to 138. The second block
// changes nothing and keeps that level.
const Stream flatScan = fullScan + bits("01 1010000 000  00 000");
// With a restart interval of 1, this stops just where the first restart marker is due.
const Stream restarting = sequential + segment(marker::DRI, hex("0001")) + fullScan + bits("01 1010000 000");

Bytes bytesOf(const Stream& stream) {
    return {reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size()};
}

struct Outcome {
    Error error;
    std::vector<std::uint8_t> lastLine;
};

Outcome decodeAll(const Stream& stream) {
    MemoryFile file(bytesOf(stream));
    jpeg_decoder decoder(file);
    std::vector<std::uint8_t> lastLine;
    decoder.start();
    // An empty line ends the loop both after the last line and on failure, so only error() tells
    // them apart.
    for (Bytes line; !(line = decoder.decode()).empty();)
        lastLine.assign(line.begin(), line.end());
    return {decoder.error(), lastLine};
}

TEST(JPEGStreams, UnusualOnesDecode) {
    // left and right are samples 0 and 15, one from each block. After a restart DC counts from 0
    // again, and 0101111 starts with a 0 and so means 47 - 127 = -80, which gives 118. The single
    // progressive scan omits the lowest bit, so 80 stands for 160 and gives 148. The 16-bit code
    // puts 80 into the first horizontal wave: 128 + 80 * 0.173 = 142.
    const struct {
        const char* what;
        Stream stream;
        int left, right;
    } cases[] = {
        {"no end marker", sequential + flatScan, 138, 138},
        {"a late start", Stream(4095, 'x') + sequential + flatScan, 138, 138},
        {"noise and unknown segments",
         sequential + hex("12 FF00 FFFF") + segment(0xFE, Stream(9000, '\xFF')) +
             segment(marker::APP1, "Exi") + flatScan,
         138, 138},
        {"a code of 16 bits", sequential + fullScan + bits("00 1000000000000000 1010000 000  00 000"), 142,
         128},
        {"fill before a restart", restarting + hex("FFFFFFD0") + bits("01 0101111 000"), 138, 118},
        {"only the first of the scans", progressive + sos("01 0100 000001") + bits("01 1010000 00"), 148,
         148},
        {"no scan and no tables", soi + sof(greyFrame, marker::SOF2), 128, 128},
    };
    for (const auto& [what, stream, left, right] : cases) {
        const auto [error, line] = decodeAll(stream);
        ASSERT_EQ(error, Error::none) << what;
        EXPECT_EQ(line.at(0), left) << what;
        EXPECT_EQ(line.at(15), right) << what;
    }
}

TEST(JPEGStreams, BadOnesAreRefusedForTheRightReason) {
    using enum Error;
    // Some rows lie just past a limit. 4096 bytes before the start fail where 4095 passed above,
    // and width 4001 hex is 16385. One code of one bit leaves room for two of two bits, so 01 03
    // has one too many. From position 1, three runs of sixteen zeros reach 49 and fifteen more
    // reach 64, past the last index, 63. The last Exif value needs 8 bytes from offset 20, but the
    // data ends at 26.
    const std::pair<Error, Stream> cases[] = {
        {notJPEG, Stream(4096, 'x') + sequential + flatScan},
        {notJPEG, hex("00 FFD9") + sequential + flatScan},
        {notJPEG, hex("00 FFD8 00") + tables},
        {unsupportedFrameType, soi},
        {unsupportedFrameType, soi + sof(greyFrame, 0xC3)},
        {arithmeticCoding, soi + sof(greyFrame, marker::SOF9)},
        {arithmeticCoding, soi + segment(marker::DAC, "")},
        {badPrecision, soi + sof("0C 0001 0001 01 011100")},
        {badHeight, soi + sof("08 0000 0001 01 011100")},
        {badWidth, soi + sof("08 0001 4001 01 011100")},
        {tooManyComponents, soi + sof("08 0001 0001 05")},
        {badFrameLength, soi + sof(greyFrame + "00")},
        {unsupportedColorSpace, soi + sof("08 0001 0001 04 011100 021100 031100 041100")},
        {unsupportedSampling, soi + sof("08 0001 0001 03 012200 022100 031100")},
        {unsupportedSampling, soi + sof("08 0001 0001 03 010100 021100 031100")},
        {undefinedQuantisationTable, soi + sof("08 0001 0001 01 011104", marker::SOF2)},
        {undefinedQuantisationTable, soi + tables + sof("08 0001 0001 01 011101") + flatScan},
        {badSegmentLength, soi + hex("FFFE 0001")},
        {badSegmentLength, soi + segment(marker::APP0, "JFIF")},
        {badRestartLength, soi + segment(marker::DRI, hex("00"))},
        {badQuantisationId, soi + segment(marker::DQT, hex("04"))},
        {badQuantisationLength, soi + segment(marker::DQT, hex("10") + Stream(127, 1))},
        {badHuffmanCounts, soi + huffmanTable("00", "00 00 00 00 00 00 00 00 80 80", Stream(256, 0))},
        {badHuffmanCounts, soi + huffmanTable("00", "01 03", Stream(4, 0))}, // over-subscribed
        {badHuffmanSlot, soi + huffmanTable("14", "01", hex("00"))},
        {badHuffmanSegment, soi + huffmanTable("00", "02", hex("00"))},
        {unexpectedMarker, sequential},
        {unexpectedMarker, sequential + flatScan + hex("FFD0")},
        {unexpectedMarker, progressive + hex("FFD3")},
        {badScanLength, sequential + sos("02 0100 003F00")},
        {badScanComponent, sequential + sos("01 0200 003F00")},
        {badScanComponent, color + sos("03 0100 0100 0100 003F00")},
        {badScanComponent, color + fullScan},
        {undefinedHuffmanTable, sequential + sos("01 0101 003F00")},
        {undefinedHuffmanTable, sequential + sos("01 0180 003F00")},
        {undefinedHuffmanTable, progressive + sos("01 0104 000000")},
        {badSpectralSelection, progressive + sos("01 0100 000500")},
        {badSpectralSelection, progressive + sos("01 0100 014000")},
        {badSpectralSelection, soi + tables + sof("08 0001 0001 03 011100 021100 031100", marker::SOF2) +
                                   sos("02 0100 0200 010500")},
        {badSuccessiveApproximation, progressive + sos("01 0100 010520")},
        {badSuccessiveApproximation, progressive + repeated(sos("01 0100 013F10"), 17)},
        {badRestartMarker, restarting + hex("FFD1")},
        {badRestartMarker, restarting + Stream(1600, 0) + hex("FFD0")},
        {badRestartMarker, restarting},
        {corruptData, sequential + fullScan + bits("10")}, // a DC value of 16 bits
        {corruptData, progressive + sos("01 0100 000000") + bits("10")},
        {corruptData, sequential + fullScan + bits("00 001 001 001 001")}, // runs past the block
        {corruptData, sequential + fullScan + bits("00 001 001 001 010 1")},
        {corruptData, progressive + sos("01 0100 313F00") + bits("010 1")},
        {corruptData, progressive + sos("01 0100 013F10") + bits("011")}, // refines by two bits
        {corruptData, soi + exif("4D49 002A 00000000")},
        {corruptData, soi + exif("4D4D 002B 00000000")},
        {corruptData, soi + exif("4D4D 002A FFFFFFFF")},
        {corruptData, soi + exif("4D4D 002A 00000008 0000 00000008")}, // a directory that follows itself
        {corruptData, soi + exif("4D4D 002A 00000008 0001 00000000")},
        {corruptData, soi + exif("4D4D 002A 00000008 0001 011A 0005 00000001 00000014 00000000")},
    };
    for (const auto& refusal : cases) {
        // The difference of addresses gives the row's index, which works only while refusal is a
        // reference into cases.
        SCOPED_TRACE(testing::Message() << "row " << &refusal - cases);
        const auto& [reason, stream] = refusal;
        EXPECT_EQ(int(decodeAll(stream).error), int(reason));

        Image image;
        EXPECT_FALSE(image.loadFromMemory(bytesOf(stream)));
        // The image reports decoding errors with one text, so the exact reason can only be checked
        // on the decoder above.
        EXPECT_STREQ(image.error, reason == notJPEG ? "Unidentified image format" : "Image decoding failed");
    }
}

TEST(JPEGStreams, DensityComesFromTheLastSegmentThatStatesIt) {
    // The values start at offset 26 hex = 38, after header, count, two entries and link: 8 + 2 +
    // 24 + 4. They are 300 / 1 across and 300 / 2 = 150 down, a ratio of 2.
    const Stream bigEndian =
        exif("4D4D 002A 00000008 0002 011A 0005 00000001 00000026 011B 0005 00000001 0000002E"
             "00000000 0000012C 00000001 0000012C 00000002");
    // The first directory gives only the unit, 3 for centimetres, and links to a second at 1A hex
    // = 26, which gives only 36 down. That is 36 * 2.54 = 91.44 dpi; the missing value across
    // counts as 72, hence a ratio of 2.
    const Stream chained = exif("4949 2A00 08000000 0100 2801 0300 01000000 03000000 1A000000"
                                "0100 1B01 0500 01000000 2C000000 00000000 24000000 01000000");
    // The ratio is across over down and dpi is the value down: 96 and 48 give 2 and 48. JFIF unit
    // 0 states a ratio without a dpi, and -1 marks what is unknown. In the ratio row the later
    // JFIF segment also overrides the Exif one before it.
    const struct {
        const char* what;
        Stream segments;
        float aspectRatio, dpi;
    } cases[] = {
        {"none", "", -1, -1},
        {"inches", jfif("01 0060 0030"), 2, 48},
        {"centimetres", jfif("02 0076 0076"), 1, 299.72f},
        {"only a ratio", bigEndian + jfif("00 0003 0001"), 3, -1},
        {"zero densities", jfif("01 0000 0000"), -1, -1},
        {"Exif without a directory", exif("4949 2A00 00000000"), 1, 72},
        {"Exif", jfif("01 0060 0060") + bigEndian, 2, 150},
        {"Exif in centimetres, over two directories", chained, 2, 91.44f},
    };
    for (const auto& [what, segments, aspectRatio, dpi] : cases) {
        Image image;
        // The segments stand between the frame header and the scan, so they must count there too.
        ASSERT_TRUE(image.loadFromMemory(bytesOf(sequential + segments + flatScan))) << what;
        EXPECT_EQ(image.pixelAspectRatio, aspectRatio) << what;
        EXPECT_NEAR(image.resolutionDPI, dpi, 0.01) << what;
    }
}

} // namespace
} // namespace vexim::jpeg
