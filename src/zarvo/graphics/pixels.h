#pragma once

// The pixel records, and the exact fixed-point arithmetic that all drawing blends them with.

#include <cstdint>

namespace zarvo {

struct RGBA {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const RGBA&) const = default;
};

struct RGBA16 {
    std::uint16_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const RGBA16&) const = default;
};

/// Coverage or opacity.
struct L8 {
    std::uint8_t l = 0;
    constexpr bool operator==(const L8&) const = default;
};

/// Depth: higher is nearer to the viewer.
struct L16 {
    std::uint16_t l = 0;
    constexpr bool operator==(const L16&) const = default;
};

struct Lf {
    float l = 0;
};

struct RGBf {
    float r = 0, g = 0, b = 0;
};

struct RGBAf {
    float r = 0, g = 0, b = 0, a = 0;
};

/// `value / 255` for every value below 65536. Also takes 32-bit lanes.
template <class T>
constexpr T divideBy255(T value) {
    return (value * 32897u) >> 23;
}

/// `value / 65535` for every value up to 65535 * 65535. Also takes 32-bit lanes.
template <class T>
constexpr T divideBy65535(T value) {
    return (value + (value >> 16) + 1u) >> 16;
}

/// The blend weights of a coverage between 0 and 1.
constexpr std::uint8_t weight8(float coverage) {
    return std::uint8_t(int(coverage * 255 + 0.5f));
}
constexpr std::uint16_t weight16(float coverage) {
    return std::uint16_t(int(coverage * 65535 + 0.5f));
}

/// `over` where the weight is full and `under` where it is 0, on every channel including alpha.
constexpr std::uint8_t blendByte(std::uint8_t over, std::uint8_t under, std::uint8_t weight) {
    return std::uint8_t(divideBy255(std::uint32_t(over * weight + under * (255 - weight))));
}
constexpr RGBA blendColor(RGBA over, RGBA under, std::uint8_t weight) {
    return {blendByte(over.r, under.r, weight), blendByte(over.g, under.g, weight),
            blendByte(over.b, under.b, weight), blendByte(over.a, under.a, weight)};
}
constexpr L16 blendColor(L16 over, L16 under, std::uint16_t weight) {
    return {std::uint16_t(divideBy65535(std::uint32_t(over.l) * weight + under.l * (65535u - weight)))};
}

} // namespace zarvo
