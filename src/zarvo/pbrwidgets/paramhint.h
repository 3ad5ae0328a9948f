#pragma once

#include "zarvo/graphics/font.h"
#include "zarvo/gui/bufferedelement.h"
#include "zarvo/widgets/parameterwatch.h"
#include "zarvo/widgets/valuetext.h"

#include <atomic>
#include <limits>

namespace zarvo {

/// A small plate that rises while the user edits one parameter and shows its value and unit, then lingers
/// and fades away. Host automation outside an edit shows nothing.
class UIParamHint : public UIBufferedElementPBR {
public:
    /// The parameter and the font must outlive the hint.
    UIParamHint(UIContext& context, Parameter& parameter, const Font& font);

    double showSeconds = 0.15;   ///< from hidden to shown
    double hideSeconds = 0.3;    ///< from shown to hidden
    double lingerSeconds = 0.85; ///< after the last edit
    float labelSize = 9.5f;      ///< at full size
    RGBA shellDiffuse{90, 90, 90, 0};
    RGBA textDiffuseStart{90, 90, 90, 0}, textDiffuseEnd{42, 42, 42, 0};
    RGBA plateDiffuseStart{90, 90, 90, 0}, plateDiffuseEnd{245, 245, 245, 30};
    RGBA plateMaterial{0, 255, 192, 255};
    RGBA shellMaterial{155, 240, 69, 255}; ///< over the part not yet risen
    float shellMaterialAlpha = 0.05f;
    std::uint16_t plateDepthStart = 0, plateDepthEnd = 50000;

    /// 0 hidden, 1 shown.
    float visibility() const { return visibility_; }

    /// The text being shown.
    std::string_view shownText() const { return shownText_.view(); }

    /// The value, a space and the unit.
    ValueText paramString() const;

    void onAnimate(double dt, double time) override;

protected:
    void onDrawBufferedPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                           ImageRef<L8> diffuseOpacity, ImageRef<L8> depthOpacity,
                           ImageRef<L8> materialOpacity) override;

private:
    void drawPlate(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material, float grown,
                   float top);

    Parameter& param_;
    const Font& hintFont_;
    std::atomic<bool> editing_ = false;
    std::atomic<bool> valueChanged_ = false;
    float visibility_ = 0;
    double sinceLastEdit_ = std::numeric_limits<double>::infinity();
    ValueText shownText_; ///< the animation's own: listeners only raise flags
    ParameterWatch watch_{[this](Parameter&, ParameterEvent event) {
        if (event == ParameterEvent::editBegan)
            editing_.exchange(true);
        if (event == ParameterEvent::changed || event == ParameterEvent::editBegan)
            valueChanged_.exchange(true);
        if (event == ParameterEvent::editEnded)
            editing_.exchange(false);
    }};
};

} // namespace zarvo
