#pragma once

#include "zarvo/core/vec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

namespace zarvo {

using Bytes = std::span<const std::uint8_t>;

/// Four characters as one number, the first most significant.
constexpr std::uint32_t fourCC(std::string_view tag) {
    std::uint32_t code = 0;
    for (const char c : tag)
        code = code << 8 | std::uint8_t(c);
    return code;
}

/// A number's bytes in the given order.
template <class T>
constexpr std::array<std::uint8_t, sizeof(T)> toBytes(T value, std::endian order) {
    auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
    if (order != std::endian::native)
        std::ranges::reverse(bytes);
    return bytes;
}

template <class T>
void writeLE(Vec<std::uint8_t>& output, T value) {
    output.append(toBytes(value, std::endian::little));
}

template <class T>
void writeBE(Vec<std::uint8_t>& output, T value) {
    output.append(toBytes(value, std::endian::big));
}

/// Reads outside data safely. Past the end every read yields 0 or nothing and `failed` stays true, so
/// a whole record can be read first and checked once.
class ByteReader {
public:
    struct RIFFChunkHeader {
        std::uint32_t tag, length;
    };

    explicit ByteReader(Bytes bytes) : rest_(bytes) {}

    template <class T>
    T popLE() {
        return pop<T>(std::endian::little);
    }

    template <class T>
    T popBE() {
        return pop<T>(std::endian::big);
    }

    Bytes popBytes(std::size_t count) {
        failed_ |= count > rest_.size();
        if (failed_)
            return rest_ = {};
        const Bytes taken = rest_.first(count);
        rest_ = rest_.subspan(count);
        return taken;
    }

    void skip(std::size_t count) { popBytes(count); }

    RIFFChunkHeader readRIFFChunkHeader() { return {popBE<std::uint32_t>(), popLE<std::uint32_t>()}; }

    Bytes rest() const { return rest_; }
    bool failed() const { return failed_; }

private:
    template <class T>
    T pop(std::endian order) {
        std::array<std::uint8_t, sizeof(T)> bytes{};
        std::ranges::copy(popBytes(sizeof(T)), bytes.begin());
        return std::bit_cast<T>(toBytes(bytes, order));
    }

    Bytes rest_;
    bool failed_ = false;
};

} // namespace zarvo
