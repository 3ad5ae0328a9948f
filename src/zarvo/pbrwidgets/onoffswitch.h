#pragma once

#include "zarvo/widgets/easedvalue.h"
#include "zarvo/widgets/parameterwidget.h"

namespace zarvo {

/// A two-state lever for a boolean or integer parameter: a depth slope that tilts one way when off and the
/// other when on. A click flips it; Alt-click writes the default.
class UIOnOffSwitch : public UIParameterWidget<> {
public:
    UIOnOffSwitch(UIContext& context, Parameter& parameter);

    RGBA offDiffuse{230, 80, 43, 0};
    RGBA onDiffuse{230, 80, 43, 200}; ///< alpha is the glow
    RGBA switchMaterial{192, 10, 128, 255};
    float smoothingRate = 10; ///< per second
    std::uint16_t offDepth = 0, onDepth = 30000;
    std::uint16_t surroundDepth = 0;
    int slopeDirection = 0; ///< 0: the slope runs from top to bottom; otherwise from left to right
    bool paintDepth = true, paintDiffuse = true, paintMaterial = true, paintSurroundDepth = true,
         paintEmissive = true;
    float marginFractionX = 0.1f, marginFractionY = 0.1f; ///< shares of the width and the height

    /// Whether the parameter is on: true, or an integer other than 0.
    bool isOn() const;

    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                   std::span<const Box> areas) override;
    void onAnimate(double dt, double time) override;

    /// 0 off to 1 on, as drawn.
    float position() const { return position_.value(); }

private:
    static constexpr int hoverGlow = 40;

    Box leverBox() const;

    EasedValue position_;
};

} // namespace zarvo
