#pragma once

#include "kestal/gui/parameterlabel.h"

namespace kestal {

/// One centred line with the parameter's value, on the diffuse layer, so that it is lit with the panel.
/// With `sliderBehaviour` a drag edits the value, which must then be a float parameter.
class UIValueLabel : public UIParameterLabel {
public:
    UIValueLabel(zarvo::UIContext& context, const zarvo::Font& font, zarvo::Parameter& parameter)
        : UIParameterLabel(context, zarvo::flagPBR, font, &parameter) {
        showUnit = true;
    }

    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16>,
                   zarvo::ImageRef<zarvo::RGBA>, std::span<const zarvo::Box> areas) override {
        drawValue(diffuseLayer, areas);
    }
};

} // namespace kestal
