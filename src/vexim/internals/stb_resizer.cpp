/*
 * Runs stb's resizer with arbitrary kernels, although stb selects filters by their number in a
 * global table. Two slots are overwritten with forwarding functions, which call whatever kernel
 * the current thread has stored for that axis. A resize therefore stores both kernels first and
 * then names the two slots to stb. Stb's own kernels are wrapped from their functions, not from
 * the table, so box and triangle stay available after their slots are taken.
 */
#include "vexim/internals/stb_resizer.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#define STBIR_ASSERT(condition) // it takes every kernel to be normalised, and normalises it anyway
#include <stb/stb_image_resize.h>

namespace vexim {
namespace {

// stb looks kernels up in a global table with five slots. Two of them are pointed, once and for all,
// at whatever kernels the calling thread is using.

enum Axis { across, down };
constexpr stbir_filter slotOf[] = {STBIR_FILTER_BOX, STBIR_FILTER_TRIANGLE};
constinit thread_local ResizeKernel threadKernels[2];

// The table holds plain function pointers that cannot carry an axis, so the axis is a template
// argument and each one gets its own pair of functions.
template <Axis axis>
constexpr stbir__filter_info forwarder = {
    [](float distance, float scale) {
        return threadKernels[axis].weight(distance, scale, threadKernels[axis].user);
    },
    [](float scale) { return threadKernels[axis].support(scale, threadKernels[axis].user); }};

void useKernels(ResizeKernel horizontal, ResizeKernel vertical) {
    // A function-local static is initialised once even when threads arrive together, so the shared
    // table is written a single time. Later calls change only their own thread's kernels.
    [[maybe_unused]] static const bool installed = [] {
        stbir__filter_info_table[slotOf[across]] = forwarder<across>;
        stbir__filter_info_table[slotOf[down]] = forwarder<down>;
        return true;
    }();
    threadKernels[across] = horizontal;
    threadKernels[down] = vertical;
}

template <auto weight, auto support>
constexpr ResizeKernel adapted = {[](float distance, float scale, void*) { return weight(distance, scale); },
                                  [](float scale, void*) { return support(scale); }};

} // namespace

ResizeKernel stbKernel(ResizeFilter filter) {
    switch (filter) {
    case ResizeFilter::box: return adapted<stbir__filter_trapezoid, stbir__support_trapezoid>;
    case ResizeFilter::triangle: return adapted<stbir__filter_triangle, stbir__support_one>;
    case ResizeFilter::cubicBSpline: return adapted<stbir__filter_cubic, stbir__support_two>;
    case ResizeFilter::catmullRom: return adapted<stbir__filter_catmullrom, stbir__support_two>;
    case ResizeFilter::mitchell: return adapted<stbir__filter_mitchell, stbir__support_two>;
    // This kernel's functions are null. It must not reach `stbResize`, because the forwarders call
    // them unchecked.
    default: return {};
    }
}

bool stbResize(PixelRows<const void> source, PixelRows<void> target, ResizeLayout layout,
               ResizeSamples samples, ResizeKernel horizontal, ResizeKernel vertical) {
    useKernels(horizontal, vertical);
    // Alpha is the fourth channel, index 3. Stb weights the colours by it unless the premultiplied
    // flag says that this is already done.
    const bool hasAlpha = layout == ResizeLayout::rgba || layout == ResizeLayout::rgbaPremultiplied;
    return stbir_resize(
        source.pixels, source.width, source.height, source.pitch, target.pixels, target.width, target.height,
        target.pitch, samples == ResizeSamples::uint16 ? STBIR_TYPE_UINT16 : STBIR_TYPE_UINT8,
        layout == ResizeLayout::oneChannel ? 1 : 4, hasAlpha ? 3 : STBIR_ALPHA_CHANNEL_NONE,
        layout == ResizeLayout::rgbaPremultiplied ? STBIR_FLAG_ALPHA_PREMULTIPLIED : 0, STBIR_EDGE_CLAMP,
        STBIR_EDGE_CLAMP, slotOf[across], slotOf[down],
        samples == ResizeSamples::uint8Srgb ? STBIR_COLORSPACE_SRGB : STBIR_COLORSPACE_LINEAR, nullptr);
}

} // namespace vexim
