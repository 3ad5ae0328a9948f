#pragma once

#include "zarvo/graphics/ownedimage.h"
#include "zarvo/gui/element.h"

namespace kestal {

/// A picture laid over the lit editor, stretched to the element. It never takes the mouse.
class UIRawLayer : public zarvo::UIElement {
public:
    /// `source` must outlive the layer's last draw.
    UIRawLayer(zarvo::UIContext& context, zarvo::ImageRef<const zarvo::RGBA> source)
        : UIElement(context, zarvo::flagRaw), sourceImage_(source) {}

    // Set these before the first draw: the picture is only resampled when the size changes.
    bool premultiplied = false;
    float saturation = 1; ///< 0 is grey

    bool contains(int, int) const override { return false; }
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;

private:
    const zarvo::ImageRef<const zarvo::RGBA> sourceImage_;
    zarvo::OwnedImage<zarvo::RGBA> resizedImage_;
};

} // namespace kestal
