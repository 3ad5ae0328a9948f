#pragma once

#include "zarvo/graphics/ownedimage.h"
#include "zarvo/gui/element.h"
#include "zarvo/pbrwidgets/link.h"
#include "zarvo/widgets/easedvalue.h"
#include "zarvo/wren/describe.h"

namespace zarvo {

/// A picture on the diffuse layer, which glows under the mouse and can serve as a link.
class UILogo : public UIElement {
public:
    /// `logo` has straight alpha, and is stretched to the element.
    UILogo(UIContext& context, OwnedImage<RGBA> logo);

    /// Not copied. With an empty one the logo takes no clicks.
    std::string_view targetURL = placeholderURL;

    float animationTimeConstant = 30;
    std::uint8_t defaultEmissive = 0; ///< added over the whole element
    std::uint8_t emissiveOn = 40;     ///< of the picture, under the mouse
    std::uint8_t emissiveOff = 0;     ///< of the picture, at rest

    static constexpr auto scriptProperties() {
        return std::array{
            scriptProperty<&UILogo::animationTimeConstant>("animationTimeConstant"),
            scriptProperty<&UILogo::defaultEmissive>("defaultEmissive"),
            scriptProperty<&UILogo::emissiveOn>("emissiveOn"),
            scriptProperty<&UILogo::emissiveOff>("emissiveOff"),
        };
    }

    void reflow() override;
    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                   std::span<const Box> areas) override;
    void onAnimate(double dt, double time) override;

private:
    const OwnedImage<RGBA> logoImage_;
    OwnedImage<RGBA> resizedLogo_;
    EasedValue animation_; ///< 1 is the look under the mouse
};

} // namespace zarvo
