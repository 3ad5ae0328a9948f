#pragma once

#include "zarvo/client/discreteparams.h"
#include "zarvo/client/params.h"
#include "zarvo/gui/element.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/parameterwatch.h"

namespace kestal {

/// A pad that edits two float parameters at once: x to the right, y upwards. With `rightClickLocksAxis`, a
/// right click moves only y, and Ctrl with a right click only x. With an `enableParam`, a click switches it
/// on first.
class UIXYController : public zarvo::UIElement {
public:
    UIXYController(zarvo::UIContext& context, zarvo::FloatParameter& paramX, zarvo::FloatParameter& paramY,
                   zarvo::BoolParameter* enableParam = nullptr);

    float margin = 4; ///< pixels on each side that the values do not reach
    zarvo::RGBA handleColor{220, 220, 255, 0};
    float handleRadius = 3;
    float handleIntensity = 0.75f;
    bool drawHandle = true;
    bool rightClickLocksAxis = false;
    zarvo::RGBA lockLineColor{220, 220, 255, 0};
    float lockLineAlpha = 1;
    float lockLineWidth = 0.01f; ///< a share of the height
    float lockLineInset = 0.1f;  ///< a share of the height, at both ends

    bool containsPoint(int x, int y) const { return x >= 0 && x <= width() && y >= 0 && y <= height(); }

    void onMouseEnter() override;
    void onMouseExit() override;
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onMouseMove(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onStopDrag() override;
    void onMouseDrag(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;

private:
    struct Values {
        float x, y;
    };

    static constexpr float fineX = 0.2f, fineY = 0.1f;
    static constexpr float glowSize = 5, glowShare = 0.2f;

    bool isEnabled() const { return !enableParam_ || enableParam_->value(); }
    Values valuesAt(int x, int y) const;
    Values pointOf(Values values) const;
    void write(Values values);
    void drawLockGuides(zarvo::ImageRef<zarvo::RGBA> image, Values handle, Values origin) const;
    void drawDot(zarvo::ImageRef<zarvo::RGBA> image, Values at, float intensity) const;

    zarvo::FloatParameter &paramX_, &paramY_;
    zarvo::BoolParameter* const enableParam_;
    bool lockX_ = false, lockY_ = false;
    int lastMouseX_ = 0, lastMouseY_ = 0;
    zarvo::EditGesture editX_, editY_;
    zarvo::HoverGesture hover_;
    zarvo::ParameterWatch watch_{zarvo::repaintOnChange<UIElement>(*this)};
};

} // namespace kestal
