/*
 * Turns 8-bit pixels into the integer wavelet coefficients that the VXW encoder writes. Each pixel
 * is converted to one or three values by its colour mode, and these go to separate planes that lie
 * one after another in a single vector. Every plane is then transformed in place, level after
 * level, so each level works on what the ones before it left.
 */
#include "artwork/encode/vxw_transform.h"

#include "vexim/codecs/vxw/color.h"
#include "vexim/codecs/vxw/subbands.h"
#include "vexim/codecs/vxw/wavelet.h"

#include <cmath>

namespace artwork {
namespace {

using namespace vexim;
using Triple = std::array<int, 3>;
using Vector = std::array<double, 3>;

/// The x for which `matrix` x = `result`, by Cramer's rule. The matrix has 16 fractional bits.
Vector solve(const VXWMatrix& matrix, Vector result) {
    // The determinant with one column replaced by `result`; -1 replaces none. Column numbers wrap
    // around at 3, which makes the three products cyclic, so no alternating signs are needed.
    const auto determinantWith = [&](int replacedColumn) {
        const auto at = [&](int r, int c) {
            return c % 3 == replacedColumn ? result[r] : matrix[r][c % 3] / 65536.0;
        };
        double sum = 0;
        for (int c = 0; c < 3; ++c)
            sum += at(0, c) * (at(1, c + 1) * at(2, c + 2) - at(1, c + 2) * at(2, c + 1));
        return sum;
    };
    const double determinant = determinantWith(-1);
    return {determinantWith(0) / determinant, determinantWith(1) / determinant,
            determinantWith(2) / determinant};
}

Triple rounded(Vector values, double scale, int firstOffset) {
    const auto at = [&](int c) { return int(std::lround(values[c] * scale)); };
    return {at(0) - firstOffset, at(1), at(2)};
}

// The decoder rounds down, so the lossy modes aim at the middle of each output step.
double middleOf(int sample) {
    return sample + 0.5;
}

Triple toOklab(const std::uint8_t* rgb) {
    const auto linear = [](int sample) {
        const double encoded = middleOf(sample) / 255;
        return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
    };
    // Both matrices lead in the decoder's direction, towards RGB, so each is solved instead of
    // multiplied. The cube roots belong between the two.
    const auto [l, m, s] = solve(vxwConesToLinear, {linear(rgb[0]), linear(rgb[1]), linear(rgb[2])});
    return rounded(solve(vxwOklabToConeRoots, {std::cbrt(l), std::cbrt(m), std::cbrt(s)}), 1 << vxwOklabBits,
                   vxwOklabOffset);
}

Triple toLogl1(const std::uint8_t* rgb) {
    return rounded(solve(vxwLogl1ToRGB, {middleOf(rgb[0]), middleOf(rgb[1]), middleOf(rgb[2])}), 1,
                   vxwLogl1Offset);
}

Triple toYCoCgR(const std::uint8_t* rgb) {
    // Reversible because both halves can be computed again from stored values. (200, 100, 50)
    // gives orange 150, base 125, green -25 and a first value of 112 before the offset; 112 + 13
    // brings back the base.
    const int orange = rgb[0] - rgb[2];
    const int base = rgb[2] + (orange >> 1);
    const int green = rgb[1] - base;
    return {base + (green >> 1) - vxwLumaOffset, orange, green};
}

Triple toGrey(const std::uint8_t* grey) {
    return {grey[0] - vxwLumaOffset};
}

/// Leaves low samples at the even places of a line and high samples at the odd ones.
void lift(int* line, std::size_t stride, int size, int (*predict)(int, int)) {
    // Mirrors an index at both ends: -1 reads 1, and `size` reads size - 2. This keeps odd places
    // odd and even places even, so a missing neighbour is replaced by one of the same kind. The
    // line needs at least 2 samples.
    const auto at = [&](int i) -> int& { return line[(i < size ? std::abs(i) : size - 2) * stride]; };
    for (int i = 1; i < size; i += 2)
        at(i) -= predict(at(i - 1), at(i + 1));
    // Runs after the odd places are finished, because it uses their new values. Undoing the
    // transform takes the two passes in reverse.
    for (int i = 0; i < size; i += 2)
        at(i) += lifting::update(at(i - 1), at(i + 1));
}

void transformLevel(int* planes, const VXWRegion& level) {
    std::vector<int> line;
    for (int y = 0; y < level.height; ++y) {
        int* const row = planes + level.origin + y * level.stride;
        line.assign(row, row + level.width);
        lift(line.data(), 1, level.width, lifting::predictAcross);
        // Gathers the low samples at the front and the high ones behind them. With a width of 5,
        // places 0 to 4 move to 0, 3, 1, 4 and 2. The copy in `line` keeps samples from being
        // overwritten before they are read.
        for (int x = 0; x < level.width; ++x)
            row[x / 2 + x % 2 * ((level.width + 1) / 2)] = line[x];
    }
    // Columns are not regrouped, so low and high rows stay interleaved.
    for (int x = 0; x < level.width; ++x)
        lift(planes + level.origin + x, level.stride, level.height, lifting::predictDown);
}

} // namespace

std::vector<int> vxwCoefficients(const Image& image, const VXW_image_descriptor_t& header) {
    // Indexed by the colour mode, so the order must match the values of VXWColorMode.
    constexpr Triple (*toPlanes[])(const std::uint8_t*) = {toGrey, toYCoCgR, toOklab, toLogl1};
    std::vector<int> planes(header.planeSize() * header.planes());
    std::size_t position = 0;
    for (int y = 0; y < image.height; ++y) {
        // `position` runs on across rows, so the planes are packed even if the image's rows have
        // padding.
        for (int x = 0; x < image.width; ++x, ++position) {
            const Triple values = toPlanes[int(header.colorMode)](image.scanline(y) + x * header.planes());
            for (int plane = 0; plane < header.planes(); ++plane)
                planes[plane * header.planeSize() + position] = values[plane];
        }
    }
    for (int plane = 0; plane < header.planes(); ++plane)
        for (int level = 0; level < header.levels; ++level)
            transformLevel(planes.data(), VXW_level_image(header, plane, level));
    return planes;
}

} // namespace artwork
