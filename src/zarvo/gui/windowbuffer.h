#pragma once

#include "zarvo/graphics/ownedimage.h"
#include "zarvo/gui/sizeconstraints.h"
#include "zarvo/window/window.h"

#include <span>

namespace zarvo {

/// Turns RGBA pixels into opaque ones of the given format.
void reorderComponents(ImageRef<RGBA> image, WindowPixelFormat format);

/// The pixels that a window shows: the UI, never scaled, centred on black.
class WindowBuffer {
public:
    /// The next `resizeContent` repaints the whole window.
    void layOut(Size window, Size ui);

    ImageRef<RGBA> pixels() { return pixels_; }

    /// Where the UI lies in the window. A window that is too small shows its top left part.
    Box uiArea() const { return uiArea_; }

    /// The part of the window that a `resizeContent` with these areas of the UI will change.
    Box dirtyRectangle(std::span<const Box> areas) const;

    /// Copies `areas` of the UI's picture, which is in `format` already, into the window.
    void resizeContent(ImageRef<const RGBA> picture, std::span<const Box> areas, WindowPixelFormat format);

private:
    Box toWindow(Box area) const { return area.translate(uiArea_.x1, uiArea_.y1).intersection(uiArea_); }
    void copyArea(ImageRef<const RGBA> picture, Box area);

    OwnedImage<RGBA> pixels_;
    Box uiArea_;
    bool fillBorders_ = false;
};

} // namespace zarvo
