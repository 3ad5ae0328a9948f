#include "tarsin/editor/spectrumview.h"

#include "zarvo/core/math.h"

#include <algorithm>
#include <cmath>

namespace tarsin {

using namespace zarvo;

namespace {

constexpr float silenceDb = -140;
constexpr float restingDb = -150;      ///< where the curves start, out of sight
constexpr double fallenDb = -110;      ///< where the curves fall to without data
constexpr float inactiveAboveDb = -90; ///< a peak curve wholly at or below this needs no repaint

/// Bins up to this one are all drawn, and every second one after it, since the high ones lie close.
constexpr int lastDenseBin = 30;

float noteOf(double hz) {
    return float(69 + 12 * std::log2(hz / 440));
}

/// The share of a curve's value that `seconds` leave standing. A time constant that is no number, or is
/// negative, makes the curve jump, rather than stick at NaN or run away.
double keptShare(double seconds, float timeConstant) {
    return zarvo::clamp01(std::exp(-seconds / timeConstant));
}

} // namespace

UIFFTView::UIFFTView(UIContext& context)
    : UIElement(context, flagRaw | flagAnimated), lowestNote_(noteOf(FeedbackData::spectrumLowestHz)),
      highestNote_(noteOf(FeedbackData::spectrumHighestHz)) {
    spectrumIn_.fill(silenceDb);
    peakDisplay_.fill(restingDb);
    rmsDisplay_.fill(restingDb);
}

// A level that is no number, or an endless one, would stay in the smoothing for good; it reads as silence.
void UIFFTView::setSpectrum(std::span<const float, points> levelsDb) {
    std::ranges::transform(levelsDb, spectrumIn_.begin(),
                           [](float level) { return std::isfinite(level) ? level : silenceDb; });
    dataAge_.store(0);
}

void UIFFTView::reflow() {
    viewWidth_ = float(width());
    viewHeight_ = float(height());
    const auto xOf = [&](float note) {
        return (std::clamp(note, lowestNote_, highestNote_) - lowestNote_) * viewWidth_ /
               (highestNote_ - lowestNote_);
    };
    constexpr float spanHz = FeedbackData::spectrumHighestHz - FeedbackData::spectrumLowestHz;
    binX_[0] = 0;
    for (int i = 1; i < points; ++i)
        binX_[i] = xOf(noteOf(float(i) / (points - 1) * spanHz + FeedbackData::spectrumLowestHz));
}

void UIFFTView::onAnimate(double dt, double) {
    dataAge_.fetch_add(float(dt));
    animationTime_ += dt;
    if (animationTime_ <= minimumAnimationDelta)
        return;
    if (animationStep(dataAge_.load() < dataValidity, animationTime_))
        setDirtyWhole();
    animationTime_ = 0;
}

bool UIFFTView::animationStep(bool valid, double seconds) {
    seconds = std::max(seconds, 1e-4);
    const double b = keptShare(seconds, rmsDecayTime), c = keptShare(seconds, peakDecayTime);
    for (int i = 0; i < points; ++i) {
        if (valid) {
            const double in = spectrumIn_[i];
            rmsDisplay_[i] = float((1 - b) * in + b * rmsDisplay_[i]);
            peakDisplay_[i] = float(std::max(in, (1 - c) * in + c * peakDisplay_[i]));
        } else {
            rmsDisplay_[i] = float(b * rmsDisplay_[i] + (1 - b) * fallenDb);
            peakDisplay_[i] = float(c * peakDisplay_[i] + (1 - c) * fallenDb);
        }
    }
    const bool inactive = std::ranges::none_of(peakDisplay_, [](float db) { return db > inactiveAboveDb; });
    const bool repaint = !(inactive && wasInactive_);
    wasInactive_ = inactive;
    return repaint;
}

/// The closed path from the bottom left corner along the curve to the bottom right corner.
void UIFFTView::addArea(const Curve& curve) {
    const auto yOf = [&](float db) { return viewHeight_ - viewHeight_ * (db - minDB) / (maxDB - minDB); };
    canvas_.beginPath();
    canvas_.moveTo(0, viewHeight_);
    for (int i = 0; i < points; i += i < lastDenseBin ? 1 : 2)
        canvas_.lineTo(binX_[i], yOf(curve[i]));
    canvas_.lineTo(viewWidth_, viewHeight_);
}

void UIFFTView::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    for (const Box area : areas) {
        canvas_.initialize(rawImage, area);
        canvas_.globalCompositeOperation(CompositeOperation(std::clamp(globalComp, 0, 4)));
        if (drawPeaks) {
            canvas_.fillStyle(colorSpectrumPeaks);
            addArea(peakDisplay_);
            canvas_.fill();
        }
        if (drawRMS) {
            CanvasGradient& gradient =
                canvas_.createLinearGradient(viewWidth_ / 2, 0, viewWidth_ / 2, viewHeight_);
            gradient.addColorStop(0, colorSpectrumRMS_top);
            gradient.addColorStop(0.5f, colorSpectrumRMS_mid);
            gradient.addColorStop(1, colorSpectrumRMS_bot);
            canvas_.fillStyle(gradient);
            addArea(rmsDisplay_);
            canvas_.fill();
        }
    }
}

} // namespace tarsin
