#pragma once

#include "zarvo/graphics/interpolation.h"
#include "zarvo/graphics/ownedimage.h"
#include "zarvo/graphics/quad.h"

#include <vector>

namespace zarvo {

/// The kernel that halves a level; see downsample.h.
enum class Quality { box, cubic, boxAlphaCovIntoPremul };

/// The area of the next level that a change of `area` reaches, in a level of the given size.
Box impactOnNextLevel(Quality quality, Box area, int previousWidth, int previousHeight);

/// An image with ever smaller copies of itself: level k has the size of level 0 shifted right by k.
/// The owner fills level 0 and then has the others generated. Exists for `RGBA`, `L16` and `RGBA16`.
template <class Pixel>
class Mipmap {
public:
    static constexpr int maxLevels = 14;

    /// What takes coordinates of level 0 to those of each level.
    static constexpr std::array<float, maxLevels> factors = [] {
        std::array<float, maxLevels> powers{};
        for (int level = 0; level < maxLevels; ++level)
            powers[level] = 1.0f / float(1 << level);
        return powers;
    }();

    Mipmap() = default;

    /// Takes `image` as level 0, and sizes the levels after it.
    Mipmap(int maxLevel, OwnedImage<Pixel> image);

    /// Makes levels 0 to `maxLevel`, as far as they have pixels. A level whose size stays is left as it is.
    void size(int maxLevel, int width, int height);

    int levelCount() const { return int(levels_.size()); }
    OwnedImage<Pixel>& level(int index) { return levels_[index]; }
    ImageRef<const Pixel> level(int index) const { return levels_[index]; }

    /// Makes every level anew from level 0. `box` gives way to `cubic` from level 3 on.
    void generateMipmaps(Quality quality);

    /// Fills `area`, in the coordinates of `level`, from the level before. `L16` has no alpha to
    /// premultiply with, and `RGBA16` no kernels at all.
    void generateLevel(int level, Quality quality, Box area);

    /// Carries a change of `area` in level 0 through the other levels, with one kernel for each.
    void regenerate(Box area, std::span<const Quality> kernels);

    // The samplers take coordinates of level 0, in which pixel centres lie at halves, and give r, g, b
    // and a (`L16`: its value and three zeros) in the pixels' own scale. Any thread may sample.

    f32x4 linearSample(int level, float x, float y) const { return sample<linearTaps>(level, x, y); }

    f32x4 cubicSample(int level, float x, float y) const {
        return clampLanes(sample<cubicTaps>(level, x, y), 0.0f, 65535.0f);
    }

    /// For images of one size sampled at the same place: the taps, worked out once, serve them all. Gives
    /// what `linearSample` or (before its clamp) `cubicSample` give for the taps' position.
    template <std::size_t count>
    [[gnu::always_inline]] f32x4 sampleAt(int level, const Taps<count>& columns,
                                          const Taps<count>& rows) const {
        const ImageRef<const Pixel> image = levels_[nearestLevel(level)];
        return rows.mix(
            [&](int row) { return columns.mix([&](int column) { return channelsOf(image(column, row)); }); });
    }

    /// Also interpolates between the two levels around `level`.
    f32x4 linearMipmapSample(float level, float x, float y) const {
        const int sharper = int(level);
        const float t = level - float(sharper);
        const f32x4 color = linearSample(sharper, x, y);
        return t == 0 ? color : color * (1 - t) + linearSample(sharper + 1, x, y) * t;
    }

    /// The level that stands in for one that may not exist.
    int nearestLevel(int level) const { return std::clamp(level, 0, levelCount() - 1); }

private:
    template <auto tapsAt>
    [[gnu::always_inline]] f32x4 sample(int level, float x, float y) const {
        level = nearestLevel(level);
        const ImageRef<const Pixel> image = levels_[level];
        return sampleAt(level, tapsAt(x * factors[level], image.width),
                        tapsAt(y * factors[level], image.height));
    }

    std::vector<OwnedImage<Pixel>> levels_;
};

} // namespace zarvo
