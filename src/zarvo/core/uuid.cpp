#include "zarvo/core/uuid.h"

#include "zarvo/core/random.h"

#include <atomic>
#include <bit>

namespace zarvo {
namespace {

// 0 until seeded: a xorshift generator never gets there by itself.
constinit std::atomic<std::uint32_t> generatorState{0};

constexpr std::uint32_t advance(std::uint32_t x) {
    x ^= x << 13;
    x ^= x >> 17;
    return x ^ (x << 15);
}

std::uint32_t seededState() {
    const std::uint32_t seed = nogc_unpredictableSeed();
    const std::uint32_t state = (seed ^ (seed >> 30)) * 1812433253u + 1;
    return advance(state != 0 ? state : 1);
}

std::uint32_t drawWord() {
    for (std::uint32_t state = generatorState;;) {
        const std::uint32_t word = state != 0 ? state : seededState();
        if (generatorState.compare_exchange_weak(state, advance(word)))
            return word;
    }
}

} // namespace

std::array<std::uint8_t, 16> generateRandomUUID() {
    auto bytes = std::bit_cast<std::array<std::uint8_t, 16>>(
        std::array{drawWord(), drawWord(), drawWord(), drawWord()});
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // version
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // variant
    return bytes;
}

std::string generateNullTerminatedRandomUUID(std::string_view prefix) {
    constexpr std::string_view digits = "0123456789abcdef";
    const auto bytes = generateRandomUUID();
    std::string text(prefix);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
    }
    return text;
}

} // namespace zarvo
