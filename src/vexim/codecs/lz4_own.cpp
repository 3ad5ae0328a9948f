// For the platforms that have no LZ4 library.

#include "vexim/codecs/lz4.h"

namespace vexim {

bool decompressLZ4(zarvo::Bytes block, std::span<std::uint8_t> output) {
    return decodeLZ4Block(block, output);
}

} // namespace vexim
