#pragma once

#include "zarvo/pbrwidgets/onoffswitch.h"

#include <array>
#include <atomic>

namespace kestal {

/// An on/off switch that looks disabled unless up to two other parameters have given values. A click may
/// give them those values, and may be refused while they have not.
class UICondSwitch : public zarvo::UIOnOffSwitch {
public:
    using UIOnOffSwitch::UIOnOffSwitch;

    bool enableOnClick = false; ///< a click writes the values that the conditions want
    zarvo::RGBA disabledOnDiffuse{128, 128, 128, 0};
    zarvo::RGBA disabledOffDiffuse{128, 128, 128, 0};

    /// Enabled only while `parameter`, an integer or boolean one, has `value`. At most two.
    void addCondition(zarvo::Parameter& parameter, int value);

    /// While disabled, clicks fall through to what lies below.
    void blockClicksUnlessEnabled() { blockClicksWhenDisabled_ = true; }

    bool isEnabled() const { return conditionMet_ == met; }

    bool contains(int x, int y) const override;
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;

private:
    static constexpr int met = 1, notMet = 0, notEvaluated = -1;

    struct Slot {
        zarvo::Parameter* parameter = nullptr;
        int value = 0;
    };

    void recomputeCondition();
    void enableAllConditions();

    std::array<Slot, 2> slots_;
    bool blockClicksWhenDisabled_ = false;
    std::atomic<int> conditionMet_ = notEvaluated;
    zarvo::ParameterWatch conditionWatch_{[this](zarvo::Parameter&, zarvo::ParameterEvent event) {
        if (event == zarvo::ParameterEvent::changed)
            recomputeCondition();
    }};
};

} // namespace kestal
