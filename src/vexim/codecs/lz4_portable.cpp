#include "vexim/codecs/lz4.h"

namespace vexim {
namespace {

constexpr std::size_t minMatchLength = 4;

/// A length of 15 goes on in further bytes, up to the first that is not 255.
std::size_t readLength(zarvo::ByteReader& reader, std::size_t nibble) {
    std::size_t length = nibble;
    for (bool more = nibble == 15; more;) {
        const auto byte = reader.popLE<std::uint8_t>();
        length += byte;
        more = byte == 255;
    }
    return length;
}

} // namespace

bool decodeLZ4Block(zarvo::Bytes block, std::span<std::uint8_t> output) {
    zarvo::ByteReader reader(block);
    std::size_t produced = 0;
    while (produced < output.size()) {
        const auto token = reader.popLE<std::uint8_t>();
        const zarvo::Bytes literals = reader.popBytes(readLength(reader, token >> 4));
        if (reader.failed() || literals.size() > output.size() - produced)
            return false;
        std::ranges::copy(literals, output.begin() + produced);
        produced += literals.size();
        if (produced == output.size())
            break;

        const std::size_t distance = reader.popLE<std::uint16_t>();
        const std::size_t length = minMatchLength + readLength(reader, token & 15);
        if (reader.failed() || distance == 0 || distance > produced || length > output.size() - produced)
            return false;
        // Byte by byte, because a match may overlap what it produces.
        for (const std::size_t end = produced + length; produced < end; ++produced)
            output[produced] = output[produced - distance];
    }
    return true;
}

} // namespace vexim
