#pragma once

#include "zarvo/graphics/font.h"
#include "zarvo/gui/element.h"
#include "zarvo/widgets/drag.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/parameterwatch.h"
#include "zarvo/wren/describe.h"

#include <atomic>

namespace kestal {

/// The base of the labels that show a parameter's value as one centred line, and can be dragged to edit it.
/// The text is built by each draw, so it is never out of date and the audio thread never touches it.
class UIParameterLabel : public zarvo::UIElement {
public:
    float fontSizePx = 16;
    float letterSpacing = 0;

    // The second and third apply while the parameter is hovered or edited through any widget.
    zarvo::RGBA color;
    zarvo::RGBA colorHovered;
    zarvo::RGBA colorEdited;

    bool showUnit = false;
    bool spaceSep = true; ///< a space before the unit

    bool sliderBehaviour = false; ///< for float parameters
    float sensitivity = 1;

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        return std::array{
            scriptProperty<&UIParameterLabel::fontSizePx>("fontSizePx"),
            scriptProperty<&UIParameterLabel::letterSpacing>("letterSpacing"),
            scriptProperty<&UIParameterLabel::color>("color"),
            scriptProperty<&UIParameterLabel::colorHovered>("colorHovered"),
            scriptProperty<&UIParameterLabel::colorEdited>("colorEdited"),
            scriptProperty<&UIParameterLabel::showUnit>("showUnit"),
            scriptProperty<&UIParameterLabel::spaceSep>("spaceSep"),
            scriptProperty<&UIParameterLabel::sliderBehaviour>("sliderBehaviour"),
            scriptProperty<&UIParameterLabel::sensitivity>("sensitivity"),
        };
    }

    void onMouseEnter() override;
    void onMouseExit() override { hover_.end(); }
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onStopDrag() override;
    void onMouseDrag(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;

protected:
    /// `font` must outlive the label's last draw. Without a parameter the value is an empty text.
    UIParameterLabel(zarvo::UIContext& context, std::uint32_t flags, const zarvo::Font& font,
                     zarvo::Parameter* parameter);

    bool isParameterHovered() const { return hovered_; }
    bool isParameterEdited() const { return edited_; }

    void drawValue(zarvo::ImageRef<zarvo::RGBA> image, std::span<const zarvo::Box> areas) const;
    void drawText(zarvo::ImageRef<zarvo::RGBA> image, std::span<const zarvo::Box> areas,
                  std::string_view text, zarvo::RGBA textColor) const;

private:
    bool actsAsSlider() const { return sliderBehaviour && parameter_; }
    void onParameterEvent(zarvo::ParameterEvent event);

    const zarvo::Font& font_;
    zarvo::Parameter* const parameter_;
    zarvo::SliderLogic logic_;
    zarvo::EditGesture edit_;
    zarvo::HoverGesture hover_;

    std::atomic<bool> hovered_ = false;
    std::atomic<bool> edited_ = false;
    zarvo::ParameterWatch watch_{
        [this](zarvo::Parameter&, zarvo::ParameterEvent event) { onParameterEvent(event); }};
};

} // namespace kestal
