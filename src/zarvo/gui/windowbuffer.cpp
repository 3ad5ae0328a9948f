/*
 * Keeps the pixels of the window and copies the UI's picture into its place among them. A layOut
 * sets that place and asks for one full repaint; until resizeContent has done it, the dirty
 * rectangle is the whole window.
 */
#include "zarvo/gui/windowbuffer.h"

#include "zarvo/core/log.h"

#include <bit>

namespace zarvo {
namespace {

// A pixel is reordered as one word, with its first byte lowest.
static_assert(std::endian::native == std::endian::little);
using Word = std::uint32_t;

template <class Reorder>
void reorderEach(ImageRef<RGBA> image, Reorder reorder) {
    for (int y = 0; y < image.height; ++y)
        for (RGBA& pixel : image.row(y))
            pixel = std::bit_cast<RGBA>(reorder(std::bit_cast<Word>(pixel)));
}

RGBA opaqueBlack(WindowPixelFormat format) {
    RGBA black;
    reorderComponents({1, 1, sizeof black, &black}, format);
    return black;
}

} // namespace

void reorderComponents(ImageRef<RGBA> image, WindowPixelFormat format) {
    switch (format) {
    case WindowPixelFormat::BGRA8:
        // Bytes 10 20 30 40 in hex are the word 40302010. Swapped and shifted it is 00102030, and
        // with the alpha set the bytes are 30 20 10 FF.
        return reorderEach(image, [](Word w) { return __builtin_bswap32(w) >> 8 | 0xFF000000; });
    case WindowPixelFormat::ARGB8: return reorderEach(image, [](Word w) { return w << 8 | 0xFF; });
    case WindowPixelFormat::RGBA8: return reorderEach(image, [](Word w) { return w | 0xFF000000; });
    }
    fatalError("Unknown pixel format");
}

// A UI of 600 x 400 in a window of 800 x 600 starts at 100, 100. If the window is smaller, the
// offset is 0 and the UI is cut at the right and bottom.
void WindowBuffer::layOut(Size window, Size ui) {
    const Size shown{std::min(ui.width, window.width), std::min(ui.height, window.height)};
    uiArea_ = Box::rectangle((window.width - shown.width) / 2, (window.height - shown.height) / 2,
                             shown.width, shown.height);
    pixels_.size(window.width, window.height); // without padding: Win32 takes no pitch
    fillBorders_ = true;
}

// Ask before resizeContent, which clears the flag that is read here.
Box WindowBuffer::dirtyRectangle(std::span<const Box> areas) const {
    if (fillBorders_)
        return pixels_.bounds();
    Box all;
    for (const Box area : areas)
        if (!toWindow(area).empty())
            all = all.expand(toWindow(area));
    return all;
}

void WindowBuffer::resizeContent(ImageRef<const RGBA> picture, std::span<const Box> areas,
                                 WindowPixelFormat format) {
    // After a new layout the areas are ignored, as the fill has wiped the old picture too.
    if (std::exchange(fillBorders_, false)) {
        pixels_.fill(opaqueBlack(format));
        copyArea(picture, picture.bounds());
        return;
    }
    for (const Box area : areas)
        copyArea(picture, area);
}

void WindowBuffer::copyArea(ImageRef<const RGBA> picture, Box area) {
    // Clipping happens in window pixels and the same offset is then taken back, so both crops have
    // the same size.
    const Box target = toWindow(area);
    picture.crop(target.translate(-uiArea_.x1, -uiArea_.y1)).copyTo(pixels_.crop(target));
}

} // namespace zarvo
