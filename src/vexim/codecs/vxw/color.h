#pragma once

#include "vexim/codecs/vxw/vxw.h"

namespace vexim {

/// Turns the planes into packed grey or RGB bytes.
void VXW_color_process(const VXW_image_descriptor_t& header, const std::int16_t* planes,
                       std::uint8_t* pixels);

// What is taken off the first plane to centre it on zero.
inline constexpr int vxwLumaOffset = 128;
inline constexpr int vxwOklabOffset = 2048;
inline constexpr int vxwLogl1Offset = 221;

/// In Oklab's planes a lightness of 1 is this many bits.
inline constexpr int vxwOklabBits = 12;

/// With 16 fractional bits.
using VXWMatrix = int[3][3];
inline constexpr VXWMatrix vxwOklabToConeRoots = {
    {65536, 25974, 14143}, {65536, -6918, -4185}, {65536, -5864, -84638}};
inline constexpr VXWMatrix vxwConesToLinear = {
    {267169, -216771, 15137}, {-83127, 171030, -22368}, {-275, -46099, 111909}};
inline constexpr VXWMatrix vxwLogl1ToRGB = {
    {33779, -52830, 19051}, {41184, 8188, -50317}, {38182, 37906, 37420}};

} // namespace vexim
