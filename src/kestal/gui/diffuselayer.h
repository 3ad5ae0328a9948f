#pragma once

#include "zarvo/graphics/ownedimage.h"
#include "zarvo/gui/element.h"

namespace kestal {

/// A picture stretched to the element and blended into the diffuse layer, under the lighting. Where it lies
/// nothing glows, and it never takes the mouse.
class UIDiffuseLayer : public zarvo::UIElement {
public:
    /// `picture` must outlive the layer's last draw.
    UIDiffuseLayer(zarvo::UIContext& context, zarvo::ImageRef<const zarvo::RGBA> picture)
        : UIElement(context, zarvo::flagPBR), picture_(picture) {}

    bool contains(int, int) const override { return false; }
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;

private:
    zarvo::ImageRef<const zarvo::RGBA> picture_;
    zarvo::OwnedImage<zarvo::RGBA> resizedPicture_;
};

} // namespace kestal
