#pragma once

#include "kestal/gui/parameterlabel.h"

#include <limits>
#include <optional>
#include <string>

namespace kestal {

/// A control's caption, which gives way to the value while the control is hovered or edited.
class UIRawValueLabel : public UIParameterLabel {
public:
    /// Without a `label` the caption is the parameter's name.
    UIRawValueLabel(zarvo::UIContext& context, const zarvo::Font& font, zarvo::Parameter* parameter,
                    std::optional<std::string_view> label = std::nullopt);

    zarvo::RGBA colorLabel;
    bool labelBehaviour = true; ///< when clear, the value always shows
    float holdDurationEdit = 2; ///< seconds that the value stays
    float holdDurationHover = 0;
    bool isPBR = false; ///< draws on the diffuse layer rather than the raw one

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        return zarvo::withInherited<UIParameterLabel>(std::array{
            scriptProperty<&UIRawValueLabel::colorLabel>("colorLabel"),
            scriptProperty<&UIRawValueLabel::labelBehaviour>("labelBehaviour"),
            scriptProperty<&UIRawValueLabel::holdDurationEdit>("holdDurationEdit"),
            scriptProperty<&UIRawValueLabel::holdDurationHover>("holdDurationHover"),
            scriptProperty<&UIRawValueLabel::isPBR>("isPBR"),
        });
    }

    /// Copies the caption.
    void setLabel(std::string_view text);
    std::string_view label() const { return labelText_; }

    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;
    void onAnimate(double dt, double time) override;

private:
    void draw(zarvo::ImageRef<zarvo::RGBA> image, std::span<const zarvo::Box> areas) const;

    std::string labelText_;
    bool showingValue_ = false;
    double timeSinceEdit_ = std::numeric_limits<double>::infinity();
    double timeSinceHover_ = std::numeric_limits<double>::infinity();
};

} // namespace kestal
