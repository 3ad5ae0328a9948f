#pragma once

#include "tarsin/engine/feedback.h"
#include "zarvo/canvas/canvas.h"
#include "zarvo/gui/element.h"
#include "zarvo/wren/describe.h"

#include <array>
#include <atomic>
#include <span>

namespace tarsin {

/// The spectrum of the reverb, behind the post EQ's curve: a smoothed area with a vertical gradient and,
/// optionally, a peak-hold area, both over the lit picture. It follows the spectra that the editor delivers,
/// falls when they stop coming, and stops repainting once everything lies below the floor.
class UIFFTView : public zarvo::UIElement {
public:
    static constexpr int points = FeedbackData::spectrumPoints;

    explicit UIFFTView(zarvo::UIContext& context);

    zarvo::RGBA colorSpectrumPeaks{};
    zarvo::RGBA colorSpectrumRMS_top{};
    zarvo::RGBA colorSpectrumRMS_mid{};
    zarvo::RGBA colorSpectrumRMS_bot{};
    float rmsDecayTime = 0.12f;          ///< seconds, the smoothing of the level curve
    float peakDecayTime = 0.12f;         ///< seconds, the fall of the peak curve
    float dataValidity = 0.6f;           ///< seconds during which the last spectrum counts as current
    float minimumAnimationDelta = 0.03f; ///< seconds between two animation steps at least
    float minDB = -90;                   ///< the level at the bottom
    float maxDB = 20;
    std::int32_t globalComp = 0; ///< how both areas meet the picture, a `zarvo::CompositeOperation`
    bool drawRMS = true;
    bool drawPeaks = false;

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        using W = UIFFTView;
        return std::array{
            scriptProperty<&W::colorSpectrumPeaks>("colorSpectrumPeaks"),
            scriptProperty<&W::colorSpectrumRMS_top>("colorSpectrumRMS_top"),
            scriptProperty<&W::colorSpectrumRMS_mid>("colorSpectrumRMS_mid"),
            scriptProperty<&W::colorSpectrumRMS_bot>("colorSpectrumRMS_bot"),
            scriptProperty<&W::rmsDecayTime>("rmsDecayTime"),
            scriptProperty<&W::peakDecayTime>("peakDecayTime"),
            scriptProperty<&W::dataValidity>("dataValidity"),
            scriptProperty<&W::minimumAnimationDelta>("minimumAnimationDelta"),
            scriptProperty<&W::minDB>("minDB"),
            scriptProperty<&W::maxDB>("maxDB"),
            scriptProperty<&W::globalComp>("globalComp"),
            scriptProperty<&W::drawRMS>("drawRMS"),
            scriptProperty<&W::drawPeaks>("drawPeaks"),
        };
    }

    /// Levels in dB, evenly spaced from 80 Hz to 18 kHz, as a measurement carries them. Window threads.
    void setSpectrum(std::span<const float, points> levelsDb);

    void reflow() override;
    void onMouseEnter() override { setDirtyWhole(); }
    void onAnimate(double dt, double time) override;
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;

private:
    using Curve = std::array<float, points>;

    /// Answers whether the picture changed.
    bool animationStep(bool valid, double seconds);
    void addArea(const Curve& curve);

    const float lowestNote_, highestNote_; ///< note numbers of the left and right edges
    float viewWidth_ = 0, viewHeight_ = 0;
    zarvo::Canvas canvas_;
    double animationTime_ = 0;
    bool wasInactive_ = true;
    Curve spectrumIn_;
    Curve binX_{};
    Curve peakDisplay_;
    Curve rmsDisplay_;
    std::atomic<float> dataAge_ = 1000; ///< seconds since the last spectrum; animation and delivery may
                                        ///< run on different window threads
};

} // namespace tarsin
