#pragma once

#include "zarvo/gui/bufferedelement.h"
#include "zarvo/widgets/drag.h"
#include "zarvo/widgets/easedvalue.h"
#include "zarvo/widgets/parameterwidget.h"
#include "zarvo/wren/describe.h"

namespace zarvo {

/// The profile of a slider's handle from top to bottom. Any other value leaves the depth as it is.
enum class HandleStyle : std::int32_t { twoRidges, ridge, notch, flat };

/// A vertical fader for a float or integer parameter: a handle in a groove that is lit up to the value.
/// A click anywhere on it starts a drag, and never makes the value jump.
class UISlider : public UIParameterWidget<UIBufferedElementPBR> {
public:
    UISlider(UIContext& context, Parameter& parameter);

    /// How much of the range a drag over the slider's own height covers.
    float sensivity = 1;
    float animationTimeConstant = 30;

    /// The older look: a trail that follows the handle's centre, and a handle that only glows when hovered.
    bool legacyDiffuse = true;

    std::uint16_t trailDepth = 30000;
    float trailWidth = 0.2f; ///< a share of the slider's width
    float trailBase = 0;     ///< the normalised value where the lit part starts
    RGBA unlitTrailDiffuse{130, 90, 45, 5};
    RGBA litTrailDiffuse{240, 165, 102, 130};
    RGBA litTrailDiffuseAlt{240, 165, 102, 130}; ///< for values below the base
    bool hasAlternateTrail = false;              ///< accepted from scripts, but the alternate always applies

    HandleStyle handleStyle = HandleStyle::twoRidges;
    float handleHeightRatio = 0.25f;
    float handleWidthRatio = 0.7f;
    float animWidthReduce = 0.06f; ///< how much the handle shrinks while it is dragged
    float animHeightReduce = 0.12f;
    RGBA handleDiffuse{248, 245, 233, 16};
    RGBA handleDiffuseHovered{248, 245, 233, 66};
    RGBA handleDiffuseDragged{248, 245, 233, 16};
    RGBA handleMaterial{0, 255, 128, 255};

    static constexpr auto scriptProperties() {
        return std::array{
            scriptProperty<&UISlider::trailDepth>("trailDepth"),
            scriptProperty<&UISlider::unlitTrailDiffuse>("unlitTrailDiffuse"),
            scriptProperty<&UISlider::litTrailDiffuse>("litTrailDiffuse"),
            scriptProperty<&UISlider::trailWidth>("trailWidth"),
            scriptProperty<&UISlider::litTrailDiffuseAlt>("litTrailDiffuseAlt"),
            scriptProperty<&UISlider::hasAlternateTrail>("hasAlternateTrail"),
            scriptProperty<&UISlider::trailBase>("trailBase"),
            scriptProperty<&UISlider::handleStyle>("handleStyle"),
            scriptProperty<&UISlider::handleHeightRatio>("handleHeightRatio"),
            scriptProperty<&UISlider::handleWidthRatio>("handleWidthRatio"),
            scriptProperty<&UISlider::handleDiffuse>("handleDiffuse"),
            scriptProperty<&UISlider::legacyDiffuse>("legacyDiffuse"),
            scriptProperty<&UISlider::handleDiffuseHovered>("handleDiffuseHovered"),
            scriptProperty<&UISlider::handleDiffuseDragged>("handleDiffuseDragged"),
            scriptProperty<&UISlider::handleMaterial>("handleMaterial"),
            scriptProperty<&UISlider::sensivity>("sensivity"),
            scriptProperty<&UISlider::animWidthReduce>("animWidthReduce"),
            scriptProperty<&UISlider::animHeightReduce>("animHeightReduce"),
            scriptProperty<&UISlider::animationTimeConstant>("animationTimeConstant"),
        };
    }

    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onStopDrag() override;
    void onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) override;
    void onAnimate(double dt, double time) override;

protected:
    void onDrawBufferedPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                           ImageRef<L8> diffuseOpacity, ImageRef<L8> depthOpacity,
                           ImageRef<L8> materialOpacity) override;

private:
    Box grooveBox() const;
    Box handleBox(float value) const;
    RGBA handleColor() const;
    void drawTrail(ImageRef<RGBA> diffuse, Box groove, int handleHeight, float value) const;

    EasedValue animation_; ///< 1 is the dragged look
    SliderLogic logic_;
};

} // namespace zarvo
