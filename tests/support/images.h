/*
 * Helpers for tests that compare drawing on random input. The generator is passed by reference and
 * moves on with each call, so successive calls differ while one seed repeats the whole run.
 */
#pragma once

#include "zarvo/graphics/ownedimage.h"

#include <gtest/gtest.h>

#include <random>

namespace support {

/// Sets every byte of every pixel at random.
template <class Pixel>
void fillWithNoise(zarvo::ImageRef<Pixel> image, std::mt19937& random) {
    for (int y = 0; y < image.height; ++y)
        for (std::byte& byte : std::as_writable_bytes(image.row(y)))
            byte = std::byte(random());
}

/// A box of at least one pixel within `bounds`.
inline zarvo::Box randomBox(zarvo::Box bounds, std::mt19937& random) {
    const auto between = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    // The far edges are exclusive, so `bounds` must hold at least one pixel. From 0 to 10, x is at
    // most 9 and the right edge then 10.
    const int x = between(bounds.x1, bounds.x2 - 1), y = between(bounds.y1, bounds.y2 - 1);
    return {x, y, between(x + 1, bounds.x2), between(y + 1, bounds.y2)};
}

template <class A, class B>
testing::AssertionResult samePixels(const zarvo::ImageRef<A>& a, const zarvo::ImageRef<B>& b) {
    // Checked first, since the loops use the size of `a` for both images. The first difference in
    // row order is the one reported.
    if (a.bounds() != b.bounds())
        return testing::AssertionFailure() << "the sizes differ";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a(x, y) != b(x, y))
                return testing::AssertionFailure() << "pixel " << x << ", " << y << " differs";
    return testing::AssertionSuccess();
}

} // namespace support
