#include "zarvo/graphics/mipmap.h"

#include "zarvo/core/log.h"
#include "zarvo/graphics/downsample.h"

namespace zarvo {

namespace {

constexpr int lastBoxLevel = 2;

template <class Pixel>
using Kernel = void (*)(ImageRef<Pixel> level, ImageRef<const Pixel> source, Box area);

/// By `Quality`.
template <class Pixel>
constexpr std::array<Kernel<Pixel>, 3> kernelsFor = {};
template <>
constexpr std::array<Kernel<RGBA>, 3> kernelsFor<RGBA> = {generateLevelBoxRGBA, generateLevelCubicRGBA,
                                                          generateLevelBoxAlphaCovIntoPremulRGBA};
template <>
constexpr std::array<Kernel<L16>, 3> kernelsFor<L16> = {generateLevelBoxL16, generateLevelCubicL16};

} // namespace

Box impactOnNextLevel(Quality quality, Box area, int previousWidth, int previousHeight) {
    const Box reach = area.grow(quality == Quality::cubic ? 1 : 0);
    const Box halved = {reach.x1 / 2, reach.y1 / 2, (reach.x2 + 1) / 2, (reach.y2 + 1) / 2};
    const Box nextLevel = {0, 0, previousWidth / 2, previousHeight / 2};
    if (halved.empty())
        return halved;
    return nextLevel.empty() ? nextLevel : halved.intersection(nextLevel);
}

template <class Pixel>
Mipmap<Pixel>::Mipmap(int maxLevel, OwnedImage<Pixel> image) {
    size(maxLevel, image.width, image.height);
    if (!levels_.empty())
        levels_.front() = std::move(image);
}

template <class Pixel>
void Mipmap<Pixel>::size(int maxLevel, int width, int height) {
    const int levelsWithPixels = int(std::bit_width(unsigned(std::max(0, std::min(width, height)))));
    levels_.resize(std::clamp(maxLevel + 1, 0, std::min(levelsWithPixels, maxLevels)));
    for (int level = 0; level < levelCount(); ++level)
        if (levels_[level].bounds() != Box{0, 0, width >> level, height >> level})
            levels_[level].size(width >> level, height >> level);
}

template <class Pixel>
void Mipmap<Pixel>::generateMipmaps(Quality quality) {
    for (int level = 1; level < levelCount(); ++level) {
        const bool smoother = quality == Quality::box && level > lastBoxLevel;
        generateLevel(level, smoother ? Quality::cubic : quality, levels_[level].bounds());
    }
}

template <class Pixel>
void Mipmap<Pixel>::generateLevel(int level, Quality quality, Box area) {
    const auto& kernels = kernelsFor<Pixel>;
    if (std::size_t(quality) >= kernels.size() || !kernels[int(quality)])
        fatalError("no such mipmap kernel");
    kernels[int(quality)](levels_[level], levels_[level - 1], area.intersection(levels_[level].bounds()));
}

template <class Pixel>
void Mipmap<Pixel>::regenerate(Box area, std::span<const Quality> kernels) {
    for (int level = 1; level < levelCount(); ++level) {
        const Quality quality = kernels[level - 1];
        area = impactOnNextLevel(quality, area, levels_[level - 1].width, levels_[level - 1].height);
        generateLevel(level, quality, area);
    }
}

template class Mipmap<RGBA>;
template class Mipmap<L16>;
template class Mipmap<RGBA16>;

} // namespace zarvo
