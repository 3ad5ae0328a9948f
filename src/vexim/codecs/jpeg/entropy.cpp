/*
 * Turns the bits of a scan into coefficients, with state that runs from block to block: DC
 * predictions, the end-of-band run and the restart count. `beginScan` opens a scan, and `beginMcu`
 * must precede each MCU, since it resets that state at restart markers. Sequential blocks come out
 * whole and dequantised. Progressive ones grow in place over several scans, where a first pass
 * sets the high bits and each refinement adds one lower bit.
 */
#include "vexim/codecs/jpeg/entropy.h"

namespace vexim::jpeg {
namespace {

constexpr int largestCoefficientSize = 15;
constexpr int restartSearchLength = 1536;

} // namespace

void EntropyDecoder::beginScan() {
    nextRestartMarker_ = marker::RST0;
    restart();
}

void EntropyDecoder::restart() {
    bits_.reset();
    predictions_ = {};
    endOfBandRun_ = 0;
    mcusUntilRestart_ = headers_.restartInterval;
}

bool EntropyDecoder::beginMcu() {
    if (headers_.restartInterval == 0)
        return true;
    // The marker is sought only when another MCU follows, so a scan that ends on a full interval
    // needs none. A successful search also renews the count before it is decremented.
    if (mcusUntilRestart_ == 0 && !process_restart())
        return input_.fail(Error::badRestartMarker);
    --mcusUntilRestart_;
    return true;
}

bool EntropyDecoder::process_restart() {
    std::uint8_t previous = 0;
    for (int searched = 0; searched <= restartSearchLength; ++searched) {
        const std::uint8_t current = input_.next();
        // Repeated prefix bytes are passed over; the first other byte after them must be the
        // expected marker.
        if (previous == marker::prefix && current != marker::prefix) {
            if (current != nextRestartMarker_)
                return false;
            nextRestartMarker_ = current == marker::RST7 ? marker::RST0 : current + 1;
            restart();
            return true;
        }
        previous = current;
    }
    return false;
}

[[gnu::always_inline]] inline EntropyDecoder::RunAndSize
EntropyDecoder::readRunAndSize(const huff_tables& table) {
    const int symbol = table.huff_decode(bits_);
    return {symbol >> 4, symbol & 15};
}

bool EntropyDecoder::updatePrediction(int component) {
    const int size = headers_.huffman[scan_.dcSlots[component]]->huff_decode(bits_);
    if (size > largestCoefficientSize)
        return input_.fail(Error::corruptData);
    // With prediction 50, size 3 and bits 010, the difference is 2 - 7 = -5 and the new prediction
    // 45. Size 0 adds 0.
    predictions_[component] = std::int16_t(predictions_[component] + bits_.takeSigned(size));
    return true;
}

bool EntropyDecoder::decodeSequential(int component, const ZigZagBlock& quantisation, Block& block) {
    if (!updatePrediction(component))
        return false;
    block.set(0, predictions_[component], quantisation);

    const huff_tables& table = acTable(component);
    for (int position = 1; position < blockLength; ++position) {
        const RunAndSize run = readRunAndSize(table);
        if (run.endsBlock())
            break;
        // From position 1, a run of 3 puts the value at 4, and the loop goes on at 5. The stream
        // sets the run, so the bound is checked before the write.
        position += run.zeros;
        if (position >= blockLength)
            return input_.fail(Error::corruptData);
        block.set(position, bits_.takeSigned(run.size), quantisation);
    }
    return true;
}

bool EntropyDecoder::decodeProgressive(int component, ZigZagBlock& block) {
    const bool first = scan_.successiveHigh == 0;
    if (scan_.spectralStart == 0)
        return first ? decode_block_dc_first(component, block) : decode_block_dc_refine(block);
    return first ? decode_block_ac_first(component, block) : decode_block_ac_refine(component, block);
}

bool EntropyDecoder::decode_block_dc_first(int component, ZigZagBlock& block) {
    if (!updatePrediction(component))
        return false;
    // The prediction itself stays unshifted for the next difference: with `successiveLow` 1, a
    // prediction of 45 is stored as 90.
    block[0] = std::int16_t(predictions_[component] << scan_.successiveLow);
    return true;
}

bool EntropyDecoder::decode_block_dc_refine(ZigZagBlock& block) {
    // This holds for negative values too, as the earlier shift left their low bits zero: -90 with
    // a 1 becomes -89.
    block[0] = std::int16_t(block[0] | bits_.readBit() << scan_.successiveLow);
    return true;
}

// The run counts the block that announces it.
int EntropyDecoder::readEndOfBandRun(int exponent) {
    // Exponent 3 and bits 101 give 8 + 5 = 13 blocks.
    return (1 << exponent) + bits_.take(exponent);
}

bool EntropyDecoder::decode_block_ac_first(int component, ZigZagBlock& block) {
    if (endOfBandRun_ > 0) {
        --endOfBandRun_;
        return true;
    }
    const huff_tables& table = acTable(component);
    for (int position = scan_.spectralStart; position <= scan_.spectralEnd; ++position) {
        const RunAndSize run = readRunAndSize(table);
        if (run.endsBlock()) {
            // This block is finished, so it leaves the run at once. The refinement keeps the full
            // count, because its block still has corrections to read.
            endOfBandRun_ = readEndOfBandRun(run.zeros) - 1;
            break;
        }
        position += run.zeros;
        if (position >= blockLength)
            return input_.fail(Error::corruptData);
        if (run.size > 0)
            block[position] = std::int16_t(bits_.takeSigned(run.size) << scan_.successiveLow);
    }
    return true;
}

bool EntropyDecoder::decode_block_ac_refine(int component, ZigZagBlock& block) {
    const huff_tables& table = acTable(component);
    int position = scan_.spectralStart;
    for (; endOfBandRun_ == 0 && position <= scan_.spectralEnd; ++position) {
        const RunAndSize run = readRunAndSize(table);
        if (run.endsBlock()) {
            endOfBandRun_ = readEndOfBandRun(run.zeros);
            break;
        }
        if (run.size > 1)
            return input_.fail(Error::corruptData);
        // The newcomer's sign precedes the correction bits in the stream, so it must be read
        // before `refineAcrossZeros`.
        const int newcomer = bits_.takeSigned(run.size) << scan_.successiveLow;
        position = refineAcrossZeros(block, position, run.zeros);
        if (newcomer != 0 && position < blockLength)
            block[position] = std::int16_t(newcomer);
    }
    if (endOfBandRun_ > 0) {
        // A count of 64 zeros cannot run out within a band, so this corrects all that is left of
        // it.
        refineAcrossZeros(block, position, blockLength);
        --endOfBandRun_;
    }
    return true;
}

// Passes over `zeros` zero coefficients, giving every other one on the way its correction bit.
// Returns the position of the next zero, or the one after the band.
int EntropyDecoder::refineAcrossZeros(ZigZagBlock& block, int position, int zeros) {
    const int bit = 1 << scan_.successiveLow;
    for (const int last = scan_.spectralEnd; position <= last; ++position) {
        const int value = block[position];
        if (value != 0) {
            // Moves the value away from zero if the bit read is 1 and not yet set: with `bit` 2, 4
            // becomes 6 and -4 becomes -6.
            const int correction = -int(bits_.readBit()) & bit & ~value;
            block[position] = std::int16_t(value > 0 ? value + correction : value - correction);
        } else if (zeros-- == 0) {
            break;
        }
    }
    return position;
}

} // namespace vexim::jpeg
