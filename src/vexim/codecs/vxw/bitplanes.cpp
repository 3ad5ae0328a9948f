#include "vexim/codecs/vxw/bitplanes.h"

#include "vexim/codecs/vxw/scan.h"
#include "vexim/heap.h"

#include <optional>

namespace vexim {
namespace {

/// Nothing when the bits end between a 0 and the digit that it announces.
std::optional<std::size_t> readDistance(BitReader& bits) {
    constexpr std::size_t beyondAnyList = std::size_t(1) << 31;
    std::size_t distance = 1;
    while (bits.hasBits() && bits.read(1) == 0) {
        if (!bits.hasBits())
            return std::nullopt;
        distance = std::min(2 * distance + bits.read(1), beyondAnyList);
    }
    return distance;
}

/// While it is decoded a coefficient has its sign in bit 0, and bit plane b in bit b.
class SubbandDecoder {
public:
    /// False when memory runs out.
    bool start(const VXWRegion& region, VXWScanOrder order, std::int16_t* planes, int topBitplane) {
        const std::size_t size = std::size_t(region.width) * region.height;
        lists_ = allocateArray<std::uint32_t>(2 * size);
        if (!lists_)
            return false;
        insignificant_ = {lists_.get(), size};
        significant_ = lists_.get() + size;
        VXW_scan(order, region, insignificant_.data());
        coefficients_ = planes + region.origin;
        bitplane_ = topBitplane;
        return true;
    }

    bool isFinished() const { return bitplane_ == 0; }

    /// False when the data has ended.
    bool decodeBitplane(BitReader& bits) {
        if (!insignificant_.empty())
            sortingPass(bits);
        for (std::size_t i = 0; i < earlierCount_ && bits.hasBits(); ++i)
            coefficients_[significant_[i]] |= bits.read(1) << bitplane_;
        if (!bits.hasBits())
            return false;
        earlierCount_ = significantCount_;
        --bitplane_;
        return true;
    }

    /// Rounds the coefficients of the completed planes, and leaves all in two's complement.
    void finish() {
        const int unknownBits = bitplane_ >= 2 ? (1 << bitplane_) - 2 : 0;
        for (std::size_t i = 0; i < significantCount_; ++i) {
            std::int16_t& word = coefficients_[significant_[i]];
            const int magnitude = (i < earlierCount_ ? word | unknownBits : word) >> 1;
            word = std::int16_t(word & 1 ? -magnitude : magnitude);
        }
    }

private:
    /// Moves the chosen positions to the significant list, and closes their gaps as it goes.
    void sortingPass(BitReader& bits) {
        auto kept = insignificant_.begin();
        auto cursor = kept;
        const auto keepUpTo = [&](auto end) { kept = kept == cursor ? end : std::copy(cursor, end, kept); };
        while (bits.hasBits()) {
            const int sign = bits.read(1);
            const auto distance = readDistance(bits);
            if (!distance || *distance > std::size_t(insignificant_.end() - cursor))
                break;
            const auto chosen = cursor + (*distance - 1);
            coefficients_[*chosen] |= 1 << bitplane_ | sign;
            significant_[significantCount_++] = *chosen;
            keepUpTo(chosen);
            cursor = chosen + 1;
        }
        keepUpTo(insignificant_.end());
        insignificant_ = {insignificant_.begin(), kept};
    }

    std::int16_t* coefficients_ = nullptr;
    HeapArray<std::uint32_t> lists_;
    std::span<std::uint32_t> insignificant_; // in scan order
    std::uint32_t* significant_ = nullptr;   // in the order that they were found
    std::size_t significantCount_ = 0;
    std::size_t earlierCount_ = 0; // of those, the ones found before the current bit plane
    int bitplane_ = 0;
};

struct ImageDecoder {
    const VXWSubbands& subbands;
    VXWScanOrder scanOrder;
    BitReader bits;
    std::int16_t* planes;
    std::array<SubbandDecoder, vxwMaxSubbands> decoders{};
    bool outOfMemory = false;

    bool start(int i) {
        if (!bits.hasBits(vxwBitplaneFieldBits))
            return false;
        outOfMemory =
            !decoders[i].start(subbands[i].region, scanOrder, planes, bits.read(vxwBitplaneFieldBits));
        return !outOfMemory;
    }

    bool codeBitplane(int i) { return decoders[i].decodeBitplane(bits); }
    bool isFinished(int i) const { return decoders[i].isFinished(); }
};

} // namespace

bool VXW_decode_coefficients(const VXW_image_descriptor_t& header, BitReader bits, std::int16_t* planes) {
    const VXWSubbands subbands(header);
    ImageDecoder image{subbands, header.scanOrder, bits, planes};
    VXW_schedule_task(subbands, image);
    for (SubbandDecoder& decoder : image.decoders)
        decoder.finish();
    return !image.outOfMemory;
}

} // namespace vexim
