#pragma once

#include "vexim/codecs/jpeg/error.h"
#include "vexim/io.h"
#include "zarvo/core/binary.h"

#include <array>

namespace vexim::jpeg {

using zarvo::Bytes;

/// The byte that opens every marker, and the second bytes that the decoder tells apart (T.81, table B.1).
namespace marker {
inline constexpr std::uint8_t prefix = 0xFF;
inline constexpr std::uint8_t TEM = 0x01, SOF0 = 0xC0, SOF1 = 0xC1, SOF2 = 0xC2, DHT = 0xC4, JPG = 0xC8,
                              SOF9 = 0xC9, DAC = 0xCC, SOF15 = 0xCF, RST0 = 0xD0, RST7 = 0xD7, SOI = 0xD8,
                              EOI = 0xD9, SOS = 0xDA, DQT = 0xDB, DRI = 0xDD, APP0 = 0xE0, APP1 = 0xE1;
} // namespace marker

/// The bytes of a JPEG stream, read a block at a time, and the first thing found wrong with them.
class Input {
public:
    explicit Input(IOStream& stream) : stream_(stream) {}
    Input(const Input&) = delete;

    /// Past its end the stream reads as EOI markers, which lets a file that was cut short decode.
    std::uint8_t next();

    /// The bytes ahead, without consuming them: at least `count` (a few) unless the stream ends first.
    Bytes lookAhead(std::size_t count) {
        if (ahead_.size() < count) [[unlikely]]
            prep_in_buffer();
        return ahead_;
    }

    /// Consumes bytes that `lookAhead` has shown.
    void skip(std::size_t count) { ahead_ = ahead_.subspan(count); }

    /// False when the stream ends before `destination` is full.
    bool read(std::span<std::uint8_t> destination);

    /// Records `reason` unless an earlier one stands, and returns false for the caller to pass on.
    bool fail(Error reason);
    Error error() const { return error_; }
    bool failed() const { return error_ != Error::none; }

private:
    void prep_in_buffer();

    IOStream& stream_;
    Bytes ahead_;
    bool exhausted_ = false;
    bool withinEndMarker_ = false;
    Error error_ = Error::none;
    std::array<std::uint8_t, 8192> buffer_;
};

} // namespace vexim::jpeg
