#include "vexim/resize.h"

#include "vexim/internals/stb_resizer.h"

#include <cstdint>
#include <cstring>

namespace vexim {
namespace {

using Source = PixelRows<const void>;
using Target = PixelRows<void>;

/// The source pixel under the centre of a target pixel.
std::int64_t nearest(std::int64_t position, int sourceSize, int targetSize) {
    return (2 * position + 1) * sourceSize / (2 * std::int64_t(targetSize));
}

void sampleNearest(Source source, Target target, std::size_t pixelSize) {
    for (std::int64_t y = 0; y < target.height; ++y) {
        auto* in = static_cast<const std::uint8_t*>(source.pixels) +
                   nearest(y, source.height, target.height) * source.pitch;
        auto* out = static_cast<std::uint8_t*>(target.pixels) + y * target.pitch;
        if (source.width == target.width) {
            std::memcpy(out, in, target.width * pixelSize);
            continue;
        }
        for (int x = 0; x < target.width; ++x)
            std::memcpy(out + x * pixelSize, in + nearest(x, source.width, target.width) * pixelSize,
                        pixelSize);
    }
}

ResizeKernel kernelForAxis(const ResizeOptions& options, int sourceSize, int targetSize) {
    if (options.filter == ResizeFilter::custom)
        return options.customKernel;
    if (options.filter != ResizeFilter::automatic)
        return kernelOf(options.filter);
    // At an unchanged size Catmull-Rom is point sampling.
    return kernelOf(targetSize < sourceSize ? ResizeFilter::mitchell : ResizeFilter::catmullRom);
}

} // namespace

bool resize(Source source, Target target, const ResizeOptions& options) {
    if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0)
        return false;

    // Only the automatic choice falls to point sampling at an unchanged size: any other kernel filters
    // even then, as a sharpening one is meant to.
    const bool sameSize = source.width == target.width && source.height == target.height;
    if (options.filter == ResizeFilter::point || (options.filter == ResizeFilter::automatic && sameSize)) {
        const int channels = options.layout == ResizeLayout::oneChannel ? 1 : 4;
        sampleNearest(source, target, channels * (options.samples == ResizeSamples::uint16 ? 2 : 1));
        return true;
    }
    return stbResize(source, target, options.layout, options.samples,
                     kernelForAxis(options, source.width, target.width),
                     kernelForAxis(options, source.height, target.height));
}

} // namespace vexim
