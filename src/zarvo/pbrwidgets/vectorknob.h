#pragma once

#include "zarvo/pbrwidgets/knob.h"

namespace zarvo {

/// The knob drawn without artwork: a body of soft discs in the depth layer, a flat coloured disc, and a
/// ring of LEDs that follows the value.
class UIVectorKnob : public UIKnob {
public:
    using UIKnob::UIKnob;

    std::uint8_t faceEmissive = 0;
    std::uint8_t faceEmissiveHovered = 30;
    std::uint8_t faceEmissiveDragged = 0;

protected:
    void drawKnob(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                  std::span<const Box> areas) override;

private:
    void drawBody(ImageRef<L16> depthLayer, std::span<const Box> areas, float radius) const;
    void drawLEDs(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                  std::span<const Box> areas, float radius) const;
};

} // namespace zarvo
