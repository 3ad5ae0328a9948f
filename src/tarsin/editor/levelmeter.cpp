/*
 * Turns linear amplitudes into decibel readings and paints them as bars. The sending side stores a
 * reading and asks for a repaint only when one has moved far enough; painting later works from the
 * stored readings and the threshold parameter's value at that moment. The two sides meet in the
 * readings and the channel count alone, so painting needs none of the spans that were sent.
 */
#include "tarsin/editor/levelmeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarsin {

using namespace zarvo;

namespace {

/// The floor keeps silence at -140 dB rather than at minus infinity.
float decibelsOf(float amplitude) {
    constexpr double decibelsPerNeper = 20 / std::numbers::ln10;
    return float(decibelsPerNeper * std::log(double(amplitude) + 1e-7));
}

bool movedApart(float a, float b) {
    return std::abs(a - b) > 0.001f;
}

} // namespace

UILevelMeter::UILevelMeter(UIContext& context, Parameter* threshold)
    : UIElement(context, flagRaw), thresholdParameter_(dynamic_cast<FloatParameter*>(threshold)) {
    watch_.add(thresholdParameter_);
}

void UILevelMeter::sendValues(int channels, std::span<const float> peak, std::span<const float> rms,
                              std::span<const float> gainReduction) {
    const auto given = std::min({peak.size(), rms.size(), gainReduction.size(), std::size_t(maxChannels)});
    channelCount_ = std::min(channels, int(given));
    bool changed = false;
    for (int i = 0; i < channelCount_; ++i) {
        // A reading that is no number never compares as moved, so it keeps the last one.
        const Reading next{decibelsOf(peak[i]), decibelsOf(rms[i]), decibelsOf(gainReduction[i])};
        Reading& shown = readings_[i];
        // The comparison is with the stored reading, not the last one received, so a drift of
        // 0.0004 dB a call still repaints at the third call, when it adds up to 0.0012.
        if (movedApart(next.peakdB, shown.peakdB) || movedApart(next.rmsdB, shown.rmsdB) ||
            movedApart(next.grdB, shown.grdB)) {
            shown = next;
            changed = true;
        }
    }
    if (changed)
        setDirtyWhole();
}

void UILevelMeter::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const double thresholdDb = thresholdParameter_ ? thresholdParameter_->value() : 0;
    const float margin = marginHorz * float(width());
    const float inner = float(width()) - 2 * margin;
    // Written as a negation so that a width that is no number is turned away too. A margin share
    // above 0.5 makes it negative, and no channels would mean a division by zero below.
    if (!(inner >= 0) || areas.empty() || channelCount_ <= 0)
        return;

    const float channelWidth = inner / float(channelCount_);
    for (const Box area : areas) {
        canvas_.initialize(rawImage, area);
        for (int j = 0; j < channelCount_; ++j)
            drawChannel(readings_[j], float(j) * channelWidth + margin, channelWidth, thresholdDb);
    }
}

void UILevelMeter::drawChannel(const Reading& reading, float x, float channelWidth, double thresholdDb) {
    const float h = float(height());
    // Linear and unclamped: from -54 to 30 dB over a height of 84, 0 dB lies at 84 - 54 = 30.
    const auto yOf = [&](float decibels) { return h - h * (decibels - mindB) / (maxdB - mindB); };
    const auto fill = [&](RGBA color, float top, float barHeight) {
        canvas_.fillStyle(color);
        canvas_.fillRect(x, top, channelWidth, barHeight);
    };

    const float peakY = yOf(reading.peakdB), rmsY = yOf(reading.rmsdB);
    // The peak bar ends where the level bar begins, so its translucent colour does not lie over
    // the other.
    fill(colorPeak, peakY, rmsY - peakY);
    fill(colorRMS, rmsY, h - rmsY);
    if (reading.grdB < -0.01f)
        fill(colorGR, 0, h - h * (reading.grdB - GRmindB) / (GRmaxdB - GRmindB));

    if (thresholdParameter_) {
        // Both bands are centred on the threshold, the narrow one last so that it stays on top: a
        // height of 200 gives 10 and 3.33.
        const double band = double(thrSize) * h, line = 0.333 * band;
        const double thresholdY = h - h * (thresholdDb - mindB) / (double(maxdB) - mindB);
        fill(colorThr, float(thresholdY - 0.5 * band), float(band));
        fill(colorThr2, float(thresholdY - 0.5 * line), float(line));
    }
}

} // namespace tarsin
