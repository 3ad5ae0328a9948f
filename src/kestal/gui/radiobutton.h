#pragma once

#include "zarvo/client/discreteparams.h"
#include "zarvo/gui/element.h"
#include "zarvo/widgets/easedvalue.h"
#include "zarvo/widgets/parameterwatch.h"

#include <vector>

namespace kestal {

/// A column of round lamps, one row for each value of an integer parameter from its minimum down; a click
/// on a row selects its value, and its lamp lights up.
class UIRadioButtonSet : public zarvo::UIElement {
public:
    UIRadioButtonSet(zarvo::UIContext& context, zarvo::IntegerParameter& parameter);

    std::uint8_t lampColor[3] = {200, 230, 255};
    float lampRadius = 5;
    zarvo::RGBA rimColor{120, 135, 148, 0};

    /// The height of a row, in whole pixels.
    int getHeightByItem() const;

    /// 0 dark to 1 lit, for each row.
    float lampLevel(int row) const { return lampLevels_[std::size_t(row)].value(); }

    void onMouseExit() override { setDirtyWhole(); }
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onMouseMove(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;
    void onAnimate(double dt, double time) override;

private:
    static constexpr double lampRatePerSecond = 15;

    int rowCount() const { return param_.numValues(); }
    int selectedRow() const { return param_.value() - param_.minValue(); }

    zarvo::IntegerParameter& param_;
    int mouseY_ = -1;
    std::vector<zarvo::EasedValue> lampLevels_;
    zarvo::ParameterWatch watch_{zarvo::repaintOnChange<UIElement>(*this)};
};

} // namespace kestal
