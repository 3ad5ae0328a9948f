/*
 * Grades pixels through one 256-entry table per channel. The setters all end in one that posts the
 * rows to a mailbox and asks for a redraw; the next draw takes them and rebuilds the tables before
 * it maps any pixel. Alpha is left as it was.
 */
#include "zarvo/flatwidgets/colorcorrection.h"

#include "zarvo/core/math.h"
#include "zarvo/widgets/painting.h"

#include <cmath>

namespace zarvo {
namespace {

std::array<std::uint8_t, 256> tableOf(const UIColorCorrection::Grading& grading) {
    std::array<std::uint8_t, 256> table;
    for (std::size_t level = 0; level < table.size(); ++level) {
        const float input = float(level) / 255;
        // Lift fades out towards white: 0.2 takes black to 0.2 and leaves 1 at 1. The clamp keeps
        // the base of the power below from being negative, which could give NaN.
        const float scaled = clamp01(((1 - input) * grading.lift + input) * grading.gain);
        const float bent = clamp01(float(std::pow(double(scaled), double(1 / grading.gamma))));
        // Leaves 0, 0.5 and 1 in place and steepens the middle: 0.25 becomes about 0.156.
        const float sCurve = (3 - 2 * bent) * bent * bent;
        table[level] =
            saturateByte(roundToInt((bent * (1 - grading.contrast) + sCurve * grading.contrast) * 255));
    }
    return table;
}

} // namespace

UIColorCorrection::UIColorCorrection(UIContext& context) : UIElement(context, flagRaw) {
    // Without this the tables would be all zeros, and draws before the first setter call would
    // turn the picture black.
    tables_.fill(tableOf({}));
}

void UIColorCorrection::setLiftGammaGainContrast(float lift, float gamma, float gain, float contrast) {
    const Grading all{lift, gamma, gain, contrast};
    setLiftGammaGainContrastRGB(all, all, all);
}

void UIColorCorrection::setLiftGammaGainRGB(float liftR, float gammaR, float gainR, float liftG, float gammaG,
                                            float gainG, float liftB, float gammaB, float gainB) {
    // Contrast is left at its default of 0, so this call also undoes an earlier contrast.
    setLiftGammaGainContrastRGB({liftR, gammaR, gainR}, {liftG, gammaG, gainG}, {liftB, gammaB, gainB});
}

void UIColorCorrection::setLiftGammaGainContrastRGB(const Grading& red, const Grading& green,
                                                    const Grading& blue) {
    setLiftGammaGainContrastRGB(GradingMatrix{red, green, blue});
}

void UIColorCorrection::setLiftGammaGainContrastRGB(const GradingMatrix& rows) {
    newGrading_.post(rows);
    setDirtyWhole();
}

void UIColorCorrection::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    if (const auto rows = newGrading_.take())
        std::ranges::transform(*rows, tables_.begin(), tableOf);

    // Pixels are changed in place, so the areas must not overlap: a shared pixel would be graded
    // twice.
    for (const Box area : areas)
        for (int y = 0; y < area.height(); ++y)
            for (RGBA& pixel : rawImage.crop(area).row(y)) {
                pixel.r = tables_[0][pixel.r];
                pixel.g = tables_[1][pixel.g];
                pixel.b = tables_[2][pixel.b];
            }
}

} // namespace zarvo
