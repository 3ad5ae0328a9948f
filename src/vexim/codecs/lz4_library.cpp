#include "vexim/codecs/lz4.h"

#include <lz4.h>

namespace vexim {

// The library decodes fast a block that ends where the output does, as an encoder writes it. Its partial
// decoding would also stop where the output is full, but it cuts short a literal run or a match that runs
// past there instead of refusing it; so any other block goes to our own decoder.
bool decompressLZ4(zarvo::Bytes block, std::span<std::uint8_t> output) {
    const int produced =
        LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()),
                            reinterpret_cast<char*>(output.data()), int(block.size()), int(output.size()));
    return produced == int(output.size()) || decodeLZ4Block(block, output);
}

} // namespace vexim
