/*
 * Converts the finished planes, which lie one after another, into packed bytes, and the header's
 * colour mode picks the conversion. Grey needs only its offset back; the other modes go through
 * interleave, which gathers one sample from each plane, calls the mode's converter and clamps the
 * three results to 0..255. The planes and the output must not overlap.
 */
#include "vexim/codecs/vxw/color.h"

#include <cmath>

namespace vexim {
namespace {

using Triple = std::array<int, 3>;

std::uint8_t saturate(int value) {
    return std::uint8_t(std::min(std::max(value, 0), 255));
}

/// One row of a matrix, applied without loss.
std::int64_t dot(const int (&row)[3], std::int64_t a, std::int64_t b, std::int64_t c) {
    return row[0] * a + row[1] * b + row[2] * c;
}

// The halves that are shifted out here are regained from the differences, so integers suffice.
// Luma -28, orange 3 and green 5 give base 128 - 28 - 2 = 98, blue 98 - 1 = 97, red 100 and green
// 103.
Triple fromYCoCgR(int luma, int orange, int green) {
    const auto base = std::int16_t(luma + vxwLumaOffset - (green >> 1));
    const auto blue = std::int16_t(base - (orange >> 1));
    return {std::int16_t(blue + orange), std::int16_t(base + green), blue};
}

Triple fromLogl1(int first, int second, int third) {
    const auto channel = [&](int c) {
        return std::int32_t(dot(vxwLogl1ToRGB[c], std::int16_t(first + vxwLogl1Offset), second, third)) >> 16;
    };
    return {channel(0), channel(1), channel(2)};
}

class OklabToSRGB {
public:
    OklabToSRGB() {
        for (int i = 0; i <= lastEntry; ++i) {
            const double linear = double(i) / lastEntry;
            const double encoded =
                linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
            linearToSRGB_[i] = std::uint8_t(std::lround(255 * encoded));
        }
    }

    Triple operator()(int lightness, int a, int b) const {
        const auto cone = [&](int c) {
            const std::int64_t root =
                dot(vxwOklabToConeRoots[c], std::int16_t(lightness + vxwOklabOffset), a, b) >> vxwOklabBits;
            // The root has 16 fractional bits and its cube 48, so the shift by 32 brings it back
            // to 16. A stored lightness of 2048 becomes 4096, then root 65536, whose cube is 2^48
            // and needs the 64-bit type.
            return root * root * root >> 32;
        };
        const std::int64_t l = cone(0), m = cone(1), s = cone(2);
        const auto channel = [&](int c) {
            return encode(std::int32_t(dot(vxwConesToLinear[c], l, m, s) >> 16));
        };
        return {channel(0), channel(1), channel(2)};
    }

private:
    static constexpr int lastEntry = 511;

    int encode(int linear) const {
        // Each row of vxwConesToLinear adds up to 65535, so full white arrives as 0xFFFF. The
        // bound also keeps the entry above within the table: 65536 would give entry 511 and read
        // entry 512.
        if (linear >= 0xFFFF)
            return 255;
        const int position = std::max(linear, 0) * lastEntry;
        const int below = linearToSRGB_[position >> 16], above = linearToSRGB_[(position >> 16) + 1];
        // Interpolates between two entries. Linear 64 gives position 32704, between entries 0 and
        // 6, and so 6 * 32704 >> 16 = 2.
        return below + ((above - below) * (position & 0xFFFF) >> 16);
    }

    std::array<std::uint8_t, lastEntry + 1> linearToSRGB_;
};

template <class ToRGB>
void interleave(const std::int16_t* __restrict planes, std::size_t size, std::uint8_t* __restrict pixels,
                const ToRGB& toRGB) {
    for (std::size_t i = 0; i < size; ++i) {
        const Triple rgb = toRGB(planes[i], planes[size + i], planes[2 * size + i]);
        for (int c = 0; c < 3; ++c)
            pixels[3 * i + c] = saturate(rgb[c]);
    }
}

} // namespace

void VXW_color_process(const VXW_image_descriptor_t& header, const std::int16_t* planes,
                       std::uint8_t* pixels) {
    const std::size_t size = header.planeSize();
    switch (header.colorMode) {
    case VXWColorMode::grey:
        std::transform(planes, planes + size, pixels,
                       [](int luma) { return saturate(std::int16_t(luma + vxwLumaOffset)); });
        break;
    case VXWColorMode::yCoCgR: interleave(planes, size, pixels, fromYCoCgR); break;
    case VXWColorMode::oklab: interleave(planes, size, pixels, OklabToSRGB()); break;
    case VXWColorMode::logl1: interleave(planes, size, pixels, fromLogl1); break;
    }
}

} // namespace vexim
