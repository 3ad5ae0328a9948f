#pragma once

#include "vexim/codecs/jpeg/bitreader.h"
#include "vexim/codecs/jpeg/markers.h"

namespace vexim::jpeg {

/// Turns the entropy-coded data of a scan into coefficients, one block at a time (T.81, annexes F and G).
/// False means that the data is corrupt, and the input holds the reason. Damage that breaks no rule of
/// the coding goes unnoticed and gives wrong coefficients.
class EntropyDecoder {
public:
    EntropyDecoder(Input& input, const Headers& headers)
        : input_(input), headers_(headers), scan_(headers.scan), bits_(input) {}

    /// Call when the input has reached the data of `headers.scan`.
    void beginScan();

    /// Call before the blocks of each MCU: consumes the restart marker when one is due.
    bool beginMcu();

    /// Fills `block`, which is all zero, with the next block of a sequential scan.
    bool decodeSequential(int component, const ZigZagBlock& quantisation, Block& block);

    /// Adds what a progressive scan says about its next block to what the earlier scans left in `block`.
    bool decodeProgressive(int component, ZigZagBlock& block);

private:
    /// What an AC symbol announces: so many zeros, then a coefficient of `size` bits.
    /// Without a size it is sixteen zeros, or for any shorter run the end of the block.
    struct RunAndSize {
        int zeros, size;

        bool endsBlock() const { return size == 0 && zeros < 15; }
    };

    void restart();
    bool process_restart();

    const huff_tables& acTable(int component) const { return *headers_.huffman[scan_.acSlots[component]]; }
    RunAndSize readRunAndSize(const huff_tables& table);
    bool updatePrediction(int component);
    int readEndOfBandRun(int exponent);

    bool decode_block_dc_first(int component, ZigZagBlock& block);
    bool decode_block_dc_refine(ZigZagBlock& block);
    bool decode_block_ac_first(int component, ZigZagBlock& block);
    bool decode_block_ac_refine(int component, ZigZagBlock& block);
    int refineAcrossZeros(ZigZagBlock& block, int position, int zeros);

    Input& input_;
    const Headers& headers_;
    const Scan& scan_;
    BitReader bits_;
    std::array<std::int16_t, maxComponents> predictions_{}; // each component's last DC value
    int endOfBandRun_ = 0;                                  // blocks to come that gain no new coefficient
    int mcusUntilRestart_ = 0;
    std::uint8_t nextRestartMarker_ = marker::RST0;
};

} // namespace vexim::jpeg
