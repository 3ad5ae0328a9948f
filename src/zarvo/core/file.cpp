/*
 * Measures a file by seeking to its end, then reads it in one go; a short read counts as failure.
 */
#include "zarvo/core/file.h"

#include <cstdio>
#include <memory>

namespace zarvo {

Vec<std::uint8_t> readFile(const char* path) {
    constexpr long maxBytes = 1L << 30;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return {};
    const long size = std::ftell(file.get());
    if (size < 0 || size > maxBytes || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return {};

    // One byte more for the terminator, so even an empty file allocates, unlike a failure.
    Vec<std::uint8_t> bytes(size + 1);
    if (std::fread(bytes.data(), 1, size, file.get()) != std::size_t(size))
        return {};
    bytes.back() = 0;
    bytes.resize(size);
    return bytes;
}

} // namespace zarvo
