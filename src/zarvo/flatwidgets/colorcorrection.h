#pragma once

#include "zarvo/gui/element.h"
#include "zarvo/widgets/mailbox.h"

#include <array>
#include <cstdint>

namespace zarvo {

/// Grades the finished picture beneath it, channel by channel. It never takes the mouse.
///
/// Any thread may call the setters, the audio thread included: they only leave a note for the next draw.
class UIColorCorrection final : public UIElement {
public:
    /// The defaults change nothing.
    struct Grading {
        float lift = 0;     ///< raises the blacks
        float gamma = 1;    ///< above 1, brightens the middle
        float gain = 1;     ///< scales everything
        float contrast = 0; ///< 1 is a full S-curve
    };

    /// For red, green and blue.
    using GradingMatrix = std::array<Grading, 3>;

    explicit UIColorCorrection(UIContext& context);

    void setLiftGammaGainContrast(float lift, float gamma, float gain, float contrast);
    void setLiftGammaGainRGB(float liftR, float gammaR, float gainR, float liftG, float gammaG, float gainG,
                             float liftB, float gammaB, float gainB);
    void setLiftGammaGainContrastRGB(const Grading& red, const Grading& green, const Grading& blue);
    void setLiftGammaGainContrastRGB(const GradingMatrix& rows);

    bool contains(int, int) const override { return false; }
    void onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) override;

private:
    Mailbox<GradingMatrix> newGrading_;
    std::array<std::array<std::uint8_t, 256>, 3> tables_{};
};

} // namespace zarvo
