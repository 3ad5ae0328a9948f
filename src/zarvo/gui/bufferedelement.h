#pragma once

// Bases for widgets that are costly to paint. They keep what they painted, with its opacity, and paint
// again only when they were marked dirty or resized: a neighbour's redraw costs them just a blend.

#include "zarvo/graphics/ownedimage.h"
#include "zarvo/gui/element.h"

#include <atomic>

namespace zarvo {

/// A widget's painting of one layer, and how much of it covers what lies underneath.
template <class Pixel>
struct MaskedImage {
    OwnedImage<Pixel> color;
    OwnedImage<L8> opacity;

    /// Answers whether the size has changed.
    bool resize(int width, int height);

    /// Makes every pixel `background`, and transparent.
    void clear(Pixel background);

    void blendInto(ImageRef<Pixel> layer, std::span<const Box> areas) const;
};

/// What the two buffered bases share: knowing when the painting is out of date.
class UIBufferedElement : public UIElement {
public:
    using UIElement::UIElement;

    void setDirtyWhole(UILayer layer = UILayer::byFlags) override;
    void setDirty(Box rect, UILayer layer = UILayer::byFlags) override;

protected:
    /// Taken before painting, so that a change in the middle of it brings one more.
    bool takeRedrawPending() { return redrawPending_.exchange(false); }

private:
    std::atomic<bool> redrawPending_ = false;
};

class UIBufferedElementRaw : public UIBufferedElement {
public:
    using UIBufferedElement::UIBufferedElement;

    void onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) override;

protected:
    /// Lets each painting start from the one before. A resize still clears the buffers.
    void doNotClearBuffers() { clearOnRedraw_ = false; }

    /// Paints the whole element. The buffers start out black and transparent.
    virtual void onDrawBufferedRaw(ImageRef<RGBA> color, ImageRef<L8> opacity) = 0;

private:
    MaskedImage<RGBA> buffer_;
    bool clearOnRedraw_ = true;
};

class UIBufferedElementPBR : public UIBufferedElement {
public:
    using UIBufferedElement::UIBufferedElement;

    void onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                   std::span<const Box> areas) override;

protected:
    /// Paints the whole element. The buffers start out as flat grey metal, and transparent.
    virtual void onDrawBufferedPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                                   ImageRef<L8> diffuseOpacity, ImageRef<L8> depthOpacity,
                                   ImageRef<L8> materialOpacity) = 0;

private:
    MaskedImage<RGBA> diffuse_;
    MaskedImage<L16> depth_;
    MaskedImage<RGBA> material_;
};

} // namespace zarvo
