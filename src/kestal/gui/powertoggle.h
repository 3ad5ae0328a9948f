#pragma once

#include "zarvo/canvas/canvas.h"
#include "zarvo/widgets/parameterwidget.h"
#include "zarvo/wren/describe.h"

namespace kestal {

/// A power symbol, stretched to the element, that flips a boolean or a float parameter between its ends.
/// The parameter counts as on unless it is at its minimum.
class UIPowerToggle : public zarvo::UIParameterWidget<> {
public:
    UIPowerToggle(zarvo::UIContext& context, zarvo::Parameter& parameter)
        : UIParameterWidget(context, zarvo::flagRaw, parameter) {}

    zarvo::RGBA colorOn{90, 90, 90, 200};
    zarvo::RGBA colorOff{65, 65, 65, 200};
    zarvo::RGBA colorOnHovered{255, 255, 255, 255};
    zarvo::RGBA colorOffHovered{255, 255, 255, 255};

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        return std::array{
            scriptProperty<&UIPowerToggle::colorOn>("colorOn"),
            scriptProperty<&UIPowerToggle::colorOff>("colorOff"),
            scriptProperty<&UIPowerToggle::colorOnHovered>("colorOnHovered"),
            scriptProperty<&UIPowerToggle::colorOffHovered>("colorOffHovered"),
        };
    }

    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;

private:
    bool getParamValueAsBool() const;
    zarvo::RGBA currentColor() const;

    zarvo::Canvas canvas_;
};

} // namespace kestal
