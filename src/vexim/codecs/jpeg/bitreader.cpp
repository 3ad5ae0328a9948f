#include "vexim/codecs/jpeg/bitreader.h"

namespace vexim::jpeg {

std::uint32_t BitReader::nextWordByOctets() {
    std::uint32_t word = 0;
    for (int bits = 0; bits < wordBits; bits += 8)
        word = word << 8 | get_octet();
    return word;
}

// A data byte of FF is followed by a stuffed zero, which sets it apart from a marker.
std::uint8_t BitReader::get_octet() {
    const Bytes ahead = input_.lookAhead(2);
    if (!ahead.empty() && ahead[0] != marker::prefix)
        return input_.next();
    if (ahead.size() >= 2 && ahead[1] == 0)
        input_.skip(2);
    return 0xFF;
}

} // namespace vexim::jpeg
