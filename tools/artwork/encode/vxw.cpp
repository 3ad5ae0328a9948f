/*
 * Encodes an image as a VXW file, with its coefficients sent bit plane by bit plane from the
 * highest down. The descriptor is completed first, because the subbands, the transform and the
 * written header all depend on it. VXW_schedule_task then drives an ImageEncoder, which keeps one
 * SubbandEncoder per subband. They all write to the same BitWriter, so the order of the calls is
 * the order of the bits.
 */
#include "artwork/encode/bitwriter.h"
#include "artwork/encode/vxw_transform.h"
#include "vexim/codecs/vxw/bitplanes.h"
#include "vexim/codecs/vxw/scan.h"

namespace artwork {
namespace {

using namespace vexim;

// The fields add up to 48 bits, so the coded data starts at byte 6. Sizes and the level count are
// stored less one.
void writeHeader(BitWriter& bits, const VXW_image_descriptor_t& header) {
    bits.write(vxwMagic, 8);
    bits.write(header.width - 1, 16);
    bits.write(header.height - 1, 16);
    bits.write(int(header.colorMode), 2);
    bits.write(header.levels - 1, 3);
    bits.write(int(header.scanOrder), 2);
    bits.write(header.chromaDelay, 1);
}

// The digits of the distance below its leading 1 go out as pairs of a 0 and the digit, and a
// single 1 ends the list. Distance 5, binary 101, with sign 0 becomes 0 00 01 1. The distance must
// be at least 1.
void writeSignAndDistance(BitWriter& bits, int sign, unsigned distance) {
    bits.write(sign, 1);
    for (int digit = int(std::bit_width(distance)) - 2; digit >= 0; --digit)
        bits.write(distance >> digit & 1, 2);
    bits.write(1, 1);
}

/// The coefficients are held as the decoder builds them: the sign in bit 0, and bit plane b in bit b.
struct SubbandEncoder {
    // A word moves from the first list to the second in the plane that holds its highest bit.
    std::vector<unsigned> insignificant, significant;
    // The next plane to write. It counts down to 0, where only the signs are left and the subband
    // is finished.
    int bitplane = 0;

    void start(const VXWRegion& region, VXWScanOrder order, const std::vector<int>& planes) {
        // Larger magnitudes are clamped, which limits a subband to 14 planes.
        constexpr int largestMagnitude = (1 << 14) - 1;
        std::vector<std::uint32_t> offsets(std::size_t(region.width) * region.height);
        VXW_scan(order, region, offsets.data());
        for (const std::uint32_t offset : offsets) {
            const int value = planes[region.origin + offset];
            const unsigned magnitude = std::min(std::abs(value), largestMagnitude);
            insignificant.push_back(magnitude << 1 | (value < 0));
            // The width of the magnitude is the position of the word's top bit, because the sign
            // shifts everything up by one: 5 becomes 10 or 11, whose top bit is bit 3. A subband
            // of zeros stays at 0 planes.
            bitplane = std::max(bitplane, int(std::bit_width(magnitude)));
        }
    }

    void writeBitplane(BitWriter& bits) {
        // Counted before the sorting pass. Words found in this plane have just been announced by
        // it, so their bit here is known to be 1 and is not sent again.
        const std::size_t earlierCount = significant.size();
        if (!insignificant.empty())
            sortingPass(bits);
        for (std::size_t i = 0; i < earlierCount; ++i)
            bits.write(significant[i] >> bitplane, 1);
        --bitplane;
    }

    void sortingPass(BitWriter& bits) {
        unsigned distance = 1;
        for (const unsigned word : std::exchange(insignificant, {})) {
            // Unfound words have no bits above this plane, so anything left after the shift is
            // their leading 1.
            if (word >> bitplane) {
                writeSignAndDistance(bits, word & 1, std::exchange(distance, 1));
                significant.push_back(word);
            } else {
                insignificant.push_back(word);
                ++distance;
            }
        }
        // Points one past the last word, which tells that no more follow; its sign means nothing.
        // If only the second of four words is found, the distances written are 2 and then 3.
        writeSignAndDistance(bits, 0, distance);
    }
};

struct ImageEncoder {
    VXWSubbands subbands;
    VXWScanOrder scanOrder;
    std::vector<int> planes;
    BitWriter bits{};
    std::array<SubbandEncoder, vxwMaxSubbands> encoders{};

    bool start(int i) {
        encoders[i].start(subbands[i].region, scanOrder, planes);
        bits.write(encoders[i].bitplane, vxwBitplaneFieldBits);
        return true;
    }

    bool codeBitplane(int i) {
        encoders[i].writeBitplane(bits);
        return true;
    }

    // True from the start for a subband that holds only zeros.
    bool isFinished(int i) const { return encoders[i].bitplane == 0; }
};

} // namespace

EncodedFile encodeVXW(const Image& image, const VXWOptions& options) {
    VXW_image_descriptor_t header = {.colorMode =
                                         image.type == PixelType::L8 ? VXWColorMode::grey : options.colorMode,
                                     .scanOrder = options.scanOrder,
                                     .width = image.width,
                                     .height = image.height,
                                     .chromaDelay = options.chromaDelay};
    header.levels = std::min(header.maxLevels(), options.maxLevels);
    if (!header.withinLimits() || image.type != pixelTypeOf(header.planes(), SampleType::uint8))
        return {};

    ImageEncoder encoder{VXWSubbands(header), header.scanOrder, vxwCoefficients(image, header)};
    writeHeader(encoder.bits, header);
    VXW_schedule_task(encoder.subbands, encoder);
    EncodedFile file = encoder.bits.bytes();
    // Cuts the file but does not lengthen it. Within a subband the high planes come first, so a
    // cut costs the fine detail before the coarse.
    file.resize(std::min(file.size(), options.maxBytes));
    return file;
}

} // namespace artwork
