#pragma once

#include "kestal/gui/condition.h"
#include "zarvo/client/discreteparams.h"
#include "zarvo/gui/element.h"
#include "zarvo/widgets/easedvalue.h"
#include "zarvo/wren/describe.h"

#include <vector>

namespace kestal {

/// Push buttons for the values of an integer or boolean parameter, from its minimum up. Their faces are part
/// of the background: this lights and sinks the selected one, and lights the one under the mouse.
class UIPushRadio : public zarvo::UIElement {
public:
    /// Without a parameter the radio keeps the selection itself. With a `section`, it is enabled while that
    /// is on.
    UIPushRadio(zarvo::UIContext& context, zarvo::Parameter* parameter,
                zarvo::BoolParameter* section = nullptr);

    std::uint8_t emissiveMouseOver = 20;
    std::uint8_t emissiveSelected = 60;
    std::uint8_t emissiveSelectedDisabled = 0; ///< 0 leaves the background's own
    int depthOffset = -40000;                  ///< added to the selected button
    double animationTimeConstant = 30;
    bool enableSectionOnUse = false; ///< a click forces the conditions
    bool toggleIfTwoItems = true;    ///< of two buttons, a click on the selected one selects the other

    /// Whether the radio is enabled. A disabled one still takes clicks.
    CondLogic condLogic{*this};

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        return std::array{
            scriptProperty<&UIPushRadio::emissiveMouseOver>("emissiveMouseOver"),
            scriptProperty<&UIPushRadio::emissiveSelected>("emissiveSelected"),
            scriptProperty<&UIPushRadio::emissiveSelectedDisabled>("emissiveSelectedDisabled"),
            scriptProperty<&UIPushRadio::depthOffset>("depthOffset"),
            scriptProperty<&UIPushRadio::animationTimeConstant>("animationTimeConstant"),
            scriptProperty<&UIPushRadio::enableSectionOnUse>("enableSectionOnUse"),
            scriptProperty<&UIPushRadio::toggleIfTwoItems>("toggleIfTwoItems"),
        };
    }

    /// Enables the radio only while `parameter` has this value.
    void addCondition(zarvo::Parameter& parameter, int value);

    /// One box for each value, in local coordinates. A value with an empty box, or with none, has no button.
    void setButtonsPositions(std::span<const zarvo::Box> boxes);

    /// The index of the selected button.
    int currentValue() const;

    void onMouseEnter() override;
    void onMouseExit() override;
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onMouseMove(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;
    void onAnimate(double dt, double time) override;

protected:
    /// Follows every click that selects a button.
    virtual void onSelect(int /*index*/) {}

private:
    static constexpr int noButton = -1;

    struct Button {
        zarvo::Box position;
        zarvo::EasedValue pressed;
    };

    int buttonCount() const { return int(buttons_.size()); }
    int buttonAt(int x, int y) const;
    bool isPairOfButtons() const;
    void select(int index, bool reset);
    void setDirtyButton(int index);
    std::optional<std::uint8_t> emissiveOf(int index) const;

    zarvo::Parameter* const parameter_;
    std::vector<Button> buttons_;
    int hoveredButton_ = noButton;
    int lastValue_ = 0; ///< the selection, where there is no parameter
    zarvo::ParameterWatch watch_{zarvo::repaintOnChange(*this)};
};

} // namespace kestal
