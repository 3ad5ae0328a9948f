#pragma once

#include "kestal/gui/condition.h"
#include "zarvo/pbrwidgets/slider.h"

namespace kestal {

/// A slider that looks disabled while its conditions do not hold. Any click on it makes them hold.
class UICondSlider : public zarvo::UISlider {
public:
    using UISlider::UISlider;

    bool greyOut = true; ///< the disabled look greys the slider's own colours; otherwise it uses those below
    zarvo::RGBA disabledHandleDiffuse{128, 128, 128, 0};
    zarvo::RGBA disabledLitTrail{128, 128, 128, 0};
    zarvo::RGBA disabledUnlitTrail{128, 128, 128, 0};
    zarvo::RGBA disabledLitTrailAlt{128, 128, 128, 0};

    CondLogic condLogic{*this};

    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;

protected:
    void onDrawBufferedPBR(zarvo::ImageRef<zarvo::RGBA> diffuse, zarvo::ImageRef<zarvo::L16> depth,
                           zarvo::ImageRef<zarvo::RGBA> material, zarvo::ImageRef<zarvo::L8> diffuseOpacity,
                           zarvo::ImageRef<zarvo::L8> depthOpacity,
                           zarvo::ImageRef<zarvo::L8> materialOpacity) override;
};

} // namespace kestal
