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

    // Listed whole rather than as own properties after the base's: the caption's colour belongs among the
    // value's colours, where layout scripts and the generated indices have it.
    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        using W = UIRawValueLabel;
        return std::array{
            scriptProperty<&W::fontSizePx>("fontSizePx"),
            scriptProperty<&W::letterSpacing>("letterSpacing"),
            scriptProperty<&W::color>("color"),
            scriptProperty<&W::colorHovered>("colorHovered"),
            scriptProperty<&W::colorEdited>("colorEdited"),
            scriptProperty<&W::colorLabel>("colorLabel"),
            scriptProperty<&W::showUnit>("showUnit"),
            scriptProperty<&W::spaceSep>("spaceSep"),
            scriptProperty<&W::sliderBehaviour>("sliderBehaviour"),
            scriptProperty<&W::sensitivity>("sensitivity"),
            scriptProperty<&W::labelBehaviour>("labelBehaviour"),
            scriptProperty<&W::holdDurationEdit>("holdDurationEdit"),
            scriptProperty<&W::holdDurationHover>("holdDurationHover"),
            scriptProperty<&W::isPBR>("isPBR"),
        };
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
