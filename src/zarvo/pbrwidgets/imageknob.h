#pragma once

#include "zarvo/graphics/mipmap.h"
#include "zarvo/pbrwidgets/knob.h"
#include "zarvo/pbrwidgets/knobimage.h"

#include <vector>

namespace zarvo {

/// Any value but `bilinear` counts as `bicubic`.
enum class Interpolation : std::int32_t { bilinear, bicubic };

/// A knob whose body is a piece of artwork, turned to the value's angle and lit with everything else.
class UIImageKnob : public UIKnob {
public:
    /// `knobImage` must outlive the knob's last draw.
    UIImageKnob(UIContext& context, const KnobImage& knobImage, Parameter& parameter);

    bool drawToDiffuse = true;
    bool drawToDepth = true;
    bool drawToMaterial = true;

    std::uint8_t emissive = 0;
    std::uint8_t emissiveHovered = 0;
    std::uint8_t emissiveDragged = 0;

    // Legacy artwork ignores these.
    float oversampleTexture = 1; ///< texels to a pixel
    Interpolation diffuseInterpolation = Interpolation::bilinear;
    Interpolation depthInterpolation = Interpolation::bilinear;
    Interpolation materialInterpolation = Interpolation::bilinear;

    static constexpr auto scriptProperties() {
        return withInherited<UIKnob>(std::array{
            scriptProperty<&UIImageKnob::drawToDiffuse>("drawToDiffuse"),
            scriptProperty<&UIImageKnob::drawToDepth>("drawToDepth"),
            scriptProperty<&UIImageKnob::drawToMaterial>("drawToMaterial"),
            scriptProperty<&UIImageKnob::emissive>("emissive"),
            scriptProperty<&UIImageKnob::emissiveHovered>("emissiveHovered"),
            scriptProperty<&UIImageKnob::emissiveDragged>("emissiveDragged"),
            scriptProperty<&UIImageKnob::oversampleTexture>("oversampleTexture"),
            scriptProperty<&UIImageKnob::diffuseInterpolation>("diffuseInterpolation"),
            scriptProperty<&UIImageKnob::depthInterpolation>("depthInterpolation"),
            scriptProperty<&UIImageKnob::materialInterpolation>("materialInterpolation"),
        });
    }

    void reflow() override;

protected:
    void drawKnob(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                  std::span<const Box> areas) override;

private:
    void lazyResizeBADAMA16();
    void drawBADAMA16(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                      std::span<const Box> areas) const;

    void resizeLegacy();
    void drawLegacy(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                    std::span<const Box> areas) const;

    std::uint8_t currentEmissive() const;

    const KnobImage& knobImage_;

    // The artwork at the knob's size, in one level each. Only those of its layout are filled.
    Mipmap<RGBA16> baseColorTile_, depthTile_, materialTile_;
    /// For each texel of the tiles, whether every tile is clear as far as any interpolation reaches from it,
    /// so that a pixel there lays nothing and need not be sampled.
    std::vector<bool> clearAround_;
    Mipmap<L16> maskMip_, depthMip_;
    Mipmap<RGBA> diffuseMip_, materialMip_;
};

} // namespace zarvo
