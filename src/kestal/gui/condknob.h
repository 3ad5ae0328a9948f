#pragma once

#include "kestal/gui/condition.h"
#include "zarvo/pbrwidgets/vectorknob.h"

namespace kestal {

/// A knob that looks disabled while its conditions do not hold. A click may make them hold, and may be
/// refused while they do not.
class UICondKnob : public zarvo::UIVectorKnob {
public:
    using UIVectorKnob::UIVectorKnob;

    bool greyOut = true; ///< the disabled look greys the knob's own colours; otherwise it uses those below
    bool enableOnClick = false;
    zarvo::RGBA disabledLitTrail{128, 128, 128, 0};
    zarvo::RGBA disabledUnlitTrail{128, 128, 128, 0};
    zarvo::RGBA disabledLitTrailAlt{128, 128, 128, 0};
    zarvo::RGBA disabledKnobDiffuse{128, 128, 128, 0};

    CondLogic condLogic{*this};

    /// Enabled only while `parameter` has `value`.
    void addCondition(zarvo::Parameter& parameter, int value);

    /// While disabled, clicks fall through to what lies below.
    void blockClicksUnlessEnabled() { blockClicksWhenDisabled_ = true; }

    bool contains(int x, int y) const override;
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;

protected:
    void drawTrail(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, std::span<const zarvo::Box> areas) override;
    void drawKnob(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                  zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;

private:
    static constexpr float greyedFace = 0.9f;

    bool blockClicksWhenDisabled_ = false;
};

} // namespace kestal
