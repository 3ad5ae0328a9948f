#pragma once

#include "zarvo/canvas/canvas.h"
#include "zarvo/client/floatparams.h"
#include "zarvo/gui/element.h"
#include "zarvo/widgets/parameterwatch.h"
#include "zarvo/wren/describe.h"

#include <array>
#include <span>

namespace tarsin {

/// A vertical bar meter of one or two channels, drawn over the lit picture: a peak bar, a level bar, and
/// optionally a gain-reduction bar from the top and the threshold of a parameter.
class UILevelMeter : public zarvo::UIElement {
public:
    static constexpr int maxChannels = 2;

    /// `threshold` is drawn as a band at its value, in its own unit, when it is a float parameter.
    UILevelMeter(zarvo::UIContext& context, zarvo::Parameter* threshold);

    float maxdB = 30; ///< the level at the top
    float mindB = -54;
    float GRmaxdB = 0; ///< the gain reduction at which its bar is empty
    float GRmindB = -54;
    zarvo::RGBA colorPeak{118, 134, 135, 130};
    zarvo::RGBA colorRMS{118, 134, 135, 255};
    zarvo::RGBA colorGR{132, 96, 90, 255};
    zarvo::RGBA colorThr{255, 255, 255, 255};
    zarvo::RGBA colorThr2{255, 255, 255, 255}; ///< the line within the threshold's band
    float thrSize = 0.05f;                     ///< the band's height, a share of the meter's
    float marginHorz = 0.2f;                   ///< left and right, a share of the meter's width

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        using W = UILevelMeter;
        return std::array{
            scriptProperty<&W::maxdB>("maxdB"),           scriptProperty<&W::mindB>("mindB"),
            scriptProperty<&W::GRmaxdB>("GRmaxdB"),       scriptProperty<&W::GRmindB>("GRmindB"),
            scriptProperty<&W::colorPeak>("colorPeak"),   scriptProperty<&W::colorRMS>("colorRMS"),
            scriptProperty<&W::colorGR>("colorGR"),       scriptProperty<&W::colorThr>("colorThr"),
            scriptProperty<&W::colorThr2>("colorThr2"),   scriptProperty<&W::thrSize>("thrSize"),
            scriptProperty<&W::marginHorz>("marginHorz"),
        };
    }

    /// Linear amplitudes, one of each for each of `channels`. Repaints only when a reading moves by more
    /// than a thousandth of a decibel, so that a steady signal costs nothing. Animation thread.
    void sendValues(int channels, std::span<const float> peak, std::span<const float> rms,
                    std::span<const float> gainReduction);

    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;

private:
    struct Reading {
        float peakdB = -140, rmsdB = -140, grdB = 0;
    };

    void drawChannel(const Reading& reading, float x, float channelWidth, double thresholdDb);

    zarvo::Canvas canvas_;
    zarvo::FloatParameter* const thresholdParameter_;
    int channelCount_ = 1;
    std::array<Reading, maxChannels> readings_{};
    zarvo::ParameterWatch watch_{zarvo::repaintOnChange<zarvo::UIElement>(*this)};
};

} // namespace tarsin
