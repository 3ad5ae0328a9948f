#pragma once

#include "zarvo/canvas/canvas.h"
#include "zarvo/client/discreteparams.h"
#include "zarvo/client/params.h"
#include "zarvo/widgets/drag.h"
#include "zarvo/widgets/easedvalue.h"
#include "zarvo/widgets/parameterwidget.h"

namespace kestal {

/// A flat slider drawn on the lit editor: a track, a value bar from a base point, and a handle that grows
/// under the mouse. A click away from the handle makes the value jump there; with a `section`, the slider
/// is in use while it is on, and a click switches it on.
class UIRawSlider : public zarvo::UIParameterWidget<> {
public:
    UIRawSlider(zarvo::UIContext& context, zarvo::FloatParameter& parameter,
                zarvo::BoolParameter* section = nullptr);

    int handleStyle = 0; ///< 0 round, 1 rectangular, any other value no handle
    bool vertical = true;
    zarvo::RGBA trackColor{90, 90, 90, 255};
    zarvo::RGBA valueColor{90, 90, 120, 255};
    zarvo::RGBA valueColorDragged{255, 255, 0, 255};
    zarvo::RGBA valueColorHovered{255, 255, 255, 255};
    zarvo::RGBA valueColorDisabled{65, 65, 65, 255};
    zarvo::RGBA ghostColor{65, 65, 65, 255};
    float sensitivity = 1;
    // Sizes are shares of the cross size: the width of a vertical slider, the height of a horizontal one.
    float trackThickness = 0.1f; ///< of half the cross size, on each side
    float baseValue = 0;         ///< where the value bar starts
    float handleSizeIdle = 0.3f;
    float handleAspect = 1.7f; ///< how much longer the rectangular handle is across the track
    float markHeight = 0;      ///< a share of the rectangular handle's height
    zarvo::RGBA markColor{255, 255, 255, 255};
    zarvo::RGBA markColorDragged{255, 255, 255, 255};
    float grabRadius = 0.6f; ///< clicks this near the handle do not make the value jump
    float handleSizeActive = 0.3f;
    float animationRate = 8; ///< per second

    void onMouseExit() override;
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onMouseMove(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onStopDrag() override;
    void onMouseDrag(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;
    void onAnimate(double dt, double time) override;

private:
    static constexpr int away = 1000;

    struct Point {
        float x, y;
    };

    bool sectionIsOn() const { return !section_ || section_->value(); }
    float crossSize() const;
    float handleReach() const; ///< how far the track stops short of each end
    Point trackPoint(float t) const;
    float pointerValue(int x, int y) const;
    zarvo::RGBA stateColor() const;
    void drawHandle(float t, float size, zarvo::RGBA color, bool withMark);

    zarvo::BoolParameter* const section_;
    zarvo::Canvas canvas_;
    zarvo::SliderLogic logic_;
    zarvo::EasedValue animation_;
    int lastMouseX_ = away, lastMouseY_ = away;
};

} // namespace kestal
