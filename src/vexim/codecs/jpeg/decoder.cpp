/*
 * Drives the decoding from the frame header to finished lines. `start` splits by frame type: a
 * sequential frame stops at its first scan, while a progressive one runs its scans at once into
 * stored blocks. `decode` hands out lines and refills `row_` on entering a new row of MCUs, from
 * the entropy decoder or from the stored blocks. `layout_` tells the loops which blocks an MCU
 * holds, so it must match what is being walked.
 */
#include "vexim/codecs/jpeg/decoder.h"

#include "zarvo/core/lanes.h"

namespace vexim::jpeg {
namespace {

constexpr std::array<int, maxComponents> frameOrder{0, 1, 2, 3};

// Trims trailing zeros eight at a time and then singly. With the last non-zero value at position
// 10, `end` falls from 64 to 16 and then to 11. It never drops below 1.
Block dequantised(const ZigZagBlock& values, const ZigZagBlock& quantisation) {
    constexpr int stride = zarvo::laneCount<zarvo::i16x8>;
    int end = blockLength;
    while (end > stride && !zarvo::anyLane(zarvo::loadLanes<zarvo::i16x8>(&values[end - stride])))
        end -= stride;
    while (end > 1 && values[end - 1] == 0)
        --end;

    Block block;
    for (int position = 0; position < end; ++position)
        block.set(position, values[position], quantisation);
    return block;
}

} // namespace

bool jpeg_decoder::start() {
    if (!markers_.locate_sof_marker() || !init_frame())
        return false;
    ready_ = frame().progressive ? init_progressive() : init_scan() || input_.fail(Error::unexpectedMarker);
    return ready_;
}

Bytes jpeg_decoder::decode() {
    if (!ready_ || input_.failed() || nextLine_ == frame().height)
        return {};
    const int mcuY = nextLine_ / frame().mcuHeight();
    const int line = nextLine_++ % frame().mcuHeight();
    if (line == 0) {
        if (frame().progressive)
            load_next_row(mcuY);
        else if (!decode_next_row(mcuY))
            return {};
    }
    return row_.scanLine(line);
}

const ZigZagBlock& jpeg_decoder::quantisationOf(int component) const {
    // Only a component that no scan has reached can lack its table, and its blocks are all zero.
    static constexpr ZigZagBlock unused{};
    const auto& table = headers().quantisation[frame().components[component].quantisationId];
    return table ? *table : unused;
}

ZigZagBlock& jpeg_decoder::storedBlock(BlockPosition position) {
    const coeff_buf& buffer = coefficients_[position.component];
    return buffer.blocks[position.y * buffer.blocksAcross + position.x];
}

bool jpeg_decoder::init_frame() {
    return row_.initialize(frame()) || input_.fail(Error::outOfMemory);
}

bool jpeg_decoder::init_scan() {
    if (!markers_.locate_sos_marker())
        return false;
    layout_ = calc_mcu_block_order(frame(), headers().scan.componentList());
    entropy_.beginScan();
    return true;
}

bool jpeg_decoder::init_progressive() {
    const auto components = std::span(frameOrder).first(frame().componentCount);
    // The blocks must exist and be zero before the first scan, since each scan builds on what
    // earlier ones left.
    for (const int component : components)
        if (!coeff_buf_open(component))
            return input_.fail(Error::outOfMemory);
    while (init_scan())
        if (!decode_scan())
            return false;
    // The last scan may have covered a single component, while `load_next_row` needs the layout of
    // them all.
    layout_ = calc_mcu_block_order(frame(), components);
    // `init_scan` returns false both when no scan is left and on an error; the input tells the two
    // apart.
    return !input_.failed();
}

bool jpeg_decoder::coeff_buf_open(int component) {
    const Component& sampling = frame().components[component];
    coeff_buf& buffer = coefficients_[component];
    // Counted in whole MCUs, as the scans write them: 7 MCUs of 2 blocks make 14, even if the
    // picture ends inside the last.
    buffer.blocksAcross = std::size_t(frame().mcusPerRow()) * sampling.blocksAcross;
    buffer.blocks =
        allocateZeroed<ZigZagBlock>(buffer.blocksAcross * frame().mcusPerColumn() * sampling.blocksDown);
    return buffer.blocks != nullptr;
}

template <class DecodeBlock>
bool jpeg_decoder::decodeMcuRow(int mcuY, DecodeBlock decodeBlock) {
    for (int mcuX = 0; mcuX < layout_.mcusPerRow; ++mcuX) {
        // A restart resets the entropy state, so it must be dealt with before any block of the MCU
        // is read.
        if (!entropy_.beginMcu())
            return false;
        for (const McuLayout::Slot& slot : layout_.blocks())
            if (!decodeBlock(slot.in(mcuX, mcuY)))
                return false;
    }
    return true;
}

bool jpeg_decoder::decode_scan() {
    const auto addToStoredBlock = [this](BlockPosition position) {
        return entropy_.decodeProgressive(position.component, storedBlock(position));
    };
    for (int mcuY = 0; mcuY < layout_.mcusPerColumn; ++mcuY)
        if (!decodeMcuRow(mcuY, addToStoredBlock))
            return false;
    return true;
}

bool jpeg_decoder::decode_next_row(int mcuY) {
    const bool decoded = decodeMcuRow(mcuY, [this](BlockPosition position) {
        // Starts out zeroed, so `decodeSequential` need not write the zeros that a run skips.
        Block block;
        if (!entropy_.decodeSequential(position.component, quantisationOf(position.component), block))
            return false;
        row_.reconstruct(position, block);
        return true;
    });
    // Segments after the last row may still state the resolution. Further scans are not read.
    const bool isLast = mcuY == layout_.mcusPerColumn - 1;
    return decoded && (!isLast || markers_.process_markers() != 0);
}

void jpeg_decoder::load_next_row(int mcuY) {
    for (int mcuX = 0; mcuX < layout_.mcusPerRow; ++mcuX) {
        for (const McuLayout::Slot& slot : layout_.blocks()) {
            const BlockPosition position = slot.in(mcuX, mcuY);
            row_.reconstruct(position,
                             dequantised(storedBlock(position), quantisationOf(position.component)));
        }
    }
}

} // namespace vexim::jpeg
