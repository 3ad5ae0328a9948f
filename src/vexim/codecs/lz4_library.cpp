#include "vexim/codecs/lz4.h"

#include <lz4.h>

namespace vexim {

bool decompressLZ4(zarvo::Bytes block, std::span<std::uint8_t> output) {
    const int produced =
        LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()),
                            reinterpret_cast<char*>(output.data()), int(block.size()), int(output.size()));
    return produced == int(output.size());
}

} // namespace vexim
