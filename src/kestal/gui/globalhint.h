#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/graphics/font.h"
#include "zarvo/gui/element.h"
#include "zarvo/widgets/parameterwatch.h"
#include "zarvo/widgets/valuetext.h"
#include "zarvo/wren/describe.h"

#include <atomic>
#include <limits>
#include <vector>

namespace kestal {

/// The hint bar: "name = value unit" of what the user is editing or pointing at. Automation never shows.
class UIGlobalHint : public zarvo::UIElement {
public:
    /// Follows those of `parameters` that are automatable. `font` must outlive the hint's last draw.
    UIGlobalHint(zarvo::UIContext& context, std::span<zarvo::Parameter* const> parameters,
                 const zarvo::Font& font);

    double holdDuration = 4; ///< seconds that a hint stays
    bool showDragged = true;
    bool showHovered = false;
    bool spaceSeparator = false; ///< a space before the unit

    float textSizePx = 15;
    float letterSpacingPx = 0;
    float textOffsetX = 0; ///< from the element's centre to the anchor, which is on the baseline
    float textOffsetY = 0;
    bool leftAlign = false; ///< the text starts at the anchor, rather than being centred on it
    zarvo::RGBA textColor{200, 200, 210, 200};
    zarvo::RGBA textColorError{200, 100, 100, 200};

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        return std::array{
            scriptProperty<&UIGlobalHint::holdDuration>("holdDuration"),
            scriptProperty<&UIGlobalHint::textSizePx>("textSizePx"),
            scriptProperty<&UIGlobalHint::textOffsetX>("textOffsetX"),
            scriptProperty<&UIGlobalHint::textOffsetY>("textOffsetY"),
            scriptProperty<&UIGlobalHint::letterSpacingPx>("letterSpacingPx"),
            scriptProperty<&UIGlobalHint::textColor>("textColor"),
            scriptProperty<&UIGlobalHint::textColorError>("textColorError"),
            scriptProperty<&UIGlobalHint::showDragged>("showDragged"),
            scriptProperty<&UIGlobalHint::showHovered>("showHovered"),
            scriptProperty<&UIGlobalHint::leftAlign>("leftAlign"),
            scriptProperty<&UIGlobalHint::spaceSeparator>("spaceSeparator"),
        };
    }

    /// Shows `message` in place of any hint for that long.
    void displayErrorMessage(std::string_view message, int milliseconds);

    /// What the bar says at present; empty when it is hidden.
    std::string_view shownText() const;

    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;
    void onAnimate(double dt, double time) override;

private:
    static constexpr int none = -1;

    /// Which parameters the next text is about.
    struct Subject {
        int first = none;
        int second = none;
    };

    void onParameterEvent(zarvo::Parameter& sender, zarvo::ParameterEvent event);
    void setLastParameterHovered(int index);
    void setLastParameterChanged(int index);
    Subject takeSubject();
    zarvo::ValueText computeParamString(Subject subject) const;

    const std::vector<zarvo::Parameter*> parameters_;
    const zarvo::Font& font_;

    zarvo::ValueText hintText_;
    bool hintShown_ = false;
    double timeSinceHint_ = std::numeric_limits<double>::infinity();
    zarvo::ValueText errorText_;
    double errorRemaining_ = 0;

    // What the listener writes. The lock covers the indices alone, never a text or a draw.
    std::vector<std::atomic<bool>> beingEdited_;
    zarvo::UncheckedMutex mutex_;
    Subject newSubject_;
    int lastChanged_ = none;
    int previousChanged_ = none;

    zarvo::ParameterWatch watch_{
        [this](zarvo::Parameter& sender, zarvo::ParameterEvent event) { onParameterEvent(sender, event); }};
};

} // namespace kestal
