#pragma once

#include "kestal/gui/condition.h"
#include "zarvo/gui/element.h"

namespace kestal {

/// A lamp that is lit while its conditions hold. It takes no clicks.
class UICondLED : public zarvo::UIElement {
public:
    explicit UICondLED(zarvo::UIContext& context) : UIElement(context, zarvo::flagPBR) {}

    CondLogic condLogic{*this};
    zarvo::RGBA litColor{255, 140, 220, 215};
    zarvo::RGBA unlitColor{255, 140, 220, 40};

    zarvo::Click onMouseClick(int, int, zarvo::MouseButton, bool, zarvo::MouseState) override {
        return zarvo::Click::notHandled;
    }
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16>,
                   zarvo::ImageRef<zarvo::RGBA>, std::span<const zarvo::Box> areas) override;
};

} // namespace kestal
