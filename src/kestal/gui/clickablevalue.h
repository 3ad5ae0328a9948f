/*
 * Declares a dot that hovering recolours and a click turns into a parameter edit, with its look in
 * public fields that are read at each drawing.
 */
#pragma once

#include "zarvo/client/params.h"
#include "zarvo/gui/element.h"

namespace kestal {

// A new shape needs a case in `onDrawPBR`, which treats unknown ones as fatal.
enum class DotShape : std::int32_t { disc, square };

/// A small dot that sets a float parameter to one fixed value when clicked.
class UIClickableValue : public zarvo::UIElement {
public:
    UIClickableValue(zarvo::UIContext& context, zarvo::FloatParameter& parameter, float targetValue,
                     DotShape shape = DotShape::disc);

    zarvo::RGBA color{80, 80, 80, 0};
    zarvo::RGBA colorHovered{80, 255, 80, 100};
    float radius = 3;
    float intensity = 1;
    bool onlyWhenHovered = false;

    // The colour, and with `onlyWhenHovered` the dot itself, depends on hovering, so both entering
    // and leaving need a repaint.
    void onMouseEnter() override { setDirtyWhole(); }
    void onMouseExit() override { setDirtyWhole(); }
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;

private:
    // Held by reference, so the parameter has to outlive the element.
    zarvo::FloatParameter& param_;
    float targetValue_;
    DotShape shape_;
};

} // namespace kestal
