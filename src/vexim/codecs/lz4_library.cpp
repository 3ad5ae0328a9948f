#include "vexim/codecs/lz4.h"

#include <lz4.h>

namespace vexim {

bool decompressLZ4(zarvo::Bytes block, std::span<std::uint8_t> output) {
    // Partial decoding is the one that stops once the output is full instead of reading on.
    const int produced = LZ4_decompress_safe_partial(
        reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(output.data()),
        int(block.size()), int(output.size()), int(output.size()));
    return produced == int(output.size());
}

} // namespace vexim
