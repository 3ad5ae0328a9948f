#pragma once

#include "zarvo/widgets/drag.h"
#include "zarvo/widgets/easedvalue.h"
#include "zarvo/widgets/knobdisc.h"
#include "zarvo/widgets/parameterwidget.h"
#include "zarvo/wren/describe.h"

#include <numbers>

namespace zarvo {

/// A rotary control for a float or integer parameter, with a lit trail around it. Dragging up turns it up.
class UIKnob : public UIParameterWidget<> {
public:
    UIKnob(UIContext& context, Parameter& parameter);

    /// How much of the range a drag over the knob's own height covers.
    float sensivity = 0.25f;
    float animationTimeConstant = 40;

    // The trail. Radii are shares of the disc's, offsets shares of `knobRadius`, and angles run clockwise
    // from twelve o'clock.
    bool hasTrail = true;
    RGBA litTrailDiffuse{230, 80, 43, 192};
    RGBA unlitTrailDiffuse{150, 40, 20, 8};
    bool hasAlternateTrail = false;
    RGBA litTrailDiffuseAlt{43, 80, 230, 192}; ///< for values below the base
    float trailRadiusMin = 0.85f;
    float trailRadiusMax = 0.97f;
    float trailOffsetX = 0;
    float trailOffsetY = 0;
    float trailMinAngle = -0.75f * std::numbers::pi_v<float>;
    float trailBaseAngle = trailMinAngle; ///< where the lit part starts
    float trailMaxAngle = -trailMinAngle;

    // The vector face.
    float knobRadius = 0.75f;
    RGBA knobDiffuse{233, 235, 236, 0};
    RGBA knobMaterial{0, 255, 128, 255};
    int style = 0;
    int numLEDs = 7;
    float LEDRadiusMin = 0.127f;
    float LEDRadiusMax = 0.127f;
    RGBA LEDDiffuseLit{255, 140, 220, 215};
    RGBA LEDDiffuseUnlit{255, 140, 220, 40};
    RGBA LEDMaterial{128, 128, 255, 255};
    float LEDDistanceFromCenter = 0.8f;
    float LEDDistanceFromCenterDragged = 0.7f;
    std::uint16_t LEDDepth = 65000;

    static constexpr auto scriptProperties() {
        return std::array{
            scriptProperty<&UIKnob::knobRadius>("knobRadius"),
            scriptProperty<&UIKnob::knobDiffuse>("knobDiffuse"),
            scriptProperty<&UIKnob::knobMaterial>("knobMaterial"),
            scriptProperty<&UIKnob::style>("style"),
            scriptProperty<&UIKnob::numLEDs>("numLEDs"),
            scriptProperty<&UIKnob::LEDRadiusMin>("LEDRadiusMin"),
            scriptProperty<&UIKnob::LEDRadiusMax>("LEDRadiusMax"),
            scriptProperty<&UIKnob::LEDDiffuseLit>("LEDDiffuseLit"),
            scriptProperty<&UIKnob::LEDDiffuseUnlit>("LEDDiffuseUnlit"),
            scriptProperty<&UIKnob::LEDMaterial>("LEDMaterial"),
            scriptProperty<&UIKnob::LEDDistanceFromCenter>("LEDDistanceFromCenter"),
            scriptProperty<&UIKnob::LEDDistanceFromCenterDragged>("LEDDistanceFromCenterDragged"),
            scriptProperty<&UIKnob::LEDDepth>("LEDDepth"),
            scriptProperty<&UIKnob::hasTrail>("hasTrail"),
            scriptProperty<&UIKnob::litTrailDiffuse>("litTrailDiffuse"),
            scriptProperty<&UIKnob::unlitTrailDiffuse>("unlitTrailDiffuse"),
            scriptProperty<&UIKnob::trailRadiusMin>("trailRadiusMin"),
            scriptProperty<&UIKnob::trailRadiusMax>("trailRadiusMax"),
            scriptProperty<&UIKnob::trailOffsetX>("trailOffsetX"),
            scriptProperty<&UIKnob::trailOffsetY>("trailOffsetY"),
            scriptProperty<&UIKnob::trailMinAngle>("trailMinAngle"),
            scriptProperty<&UIKnob::trailBaseAngle>("trailBaseAngle"),
            scriptProperty<&UIKnob::trailMaxAngle>("trailMaxAngle"),
            scriptProperty<&UIKnob::litTrailDiffuseAlt>("litTrailDiffuseAlt"),
            scriptProperty<&UIKnob::hasAlternateTrail>("hasAlternateTrail"),
            scriptProperty<&UIKnob::animationTimeConstant>("animationTimeConstant"),
            scriptProperty<&UIKnob::sensivity>("sensivity"),
        };
    }

    void onMouseExit() override;
    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onMouseMove(int x, int y, int dx, int dy, MouseState mouseState) override;
    void onStopDrag() override;
    void onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) override;
    void onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                   std::span<const Box> areas) override;
    void onAnimate(double dt, double time) override;

protected:
    virtual void drawTrail(ImageRef<RGBA> diffuseLayer, std::span<const Box> areas);
    virtual void drawKnob(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                          std::span<const Box> areas) = 0;

    /// Lets a knob snap to detents. Until the result differs from the last, the movement adds up.
    virtual double roundParamValue(double normalized, MouseState) { return normalized; }

    // In radians, clockwise from three o'clock.
    float getMinAngle() const;
    float getMaxAngle() const;
    float getBaseAngle() const;
    float getValueAngle() const;

    KnobDisc disc() const { return KnobDisc::within(width(), height()); }

    /// 0 at rest, 1 while dragged, and gliding between.
    float animation() const { return animation_.value(); }

    /// Whether the mouse is over the disc.
    bool highlighted() const { return highlighted_; }

private:
    EasedValue animation_;     ///< 1 is the dragged look
    bool highlighted_ = false; ///< the mouse is over the disc

    float dragValue_ = 0;         ///< the last value written, before an integer parameter rounded it
    double dragDisplacement_ = 0; ///< the movement since then, in heights of the knob
    CrossingPoints crossings_;
};

} // namespace zarvo
