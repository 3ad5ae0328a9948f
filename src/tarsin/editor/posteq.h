#pragma once

#include "zarvo/canvas/canvas.h"
#include "zarvo/client/floatparams.h"
#include "zarvo/gui/element.h"
#include "zarvo/widgets/drag.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/parameterwatch.h"
#include "zarvo/wren/describe.h"

#include <array>
#include <vector>

namespace tarsin {

/// Shows and edits the reverb's post EQ, a low and a high shelf, over the spectrum: each shelf's response
/// as a shaded area and a line, their sum as a thicker line, and a point for each shelf that a drag moves
/// in frequency (sideways) and gain (up and down). Drawn over the lit picture.
///
/// Lengths are in pixels of a view 270 pixels wide, and scale with its width.
class UIPostEQ : public zarvo::UIElement {
public:
    UIPostEQ(zarvo::UIContext& context, zarvo::FloatParameter& lowHz, zarvo::FloatParameter& lowGain,
             zarvo::FloatParameter& highHz, zarvo::FloatParameter& highGain);

    float margin = 9; ///< from each edge to the curve area
    float blurLength = 10;
    float strokeWidth = 2; ///< of a point's ring
    float pointRadius = 5;
    zarvo::RGBA point{};
    zarvo::RGBA pointCenter{};
    zarvo::RGBA pointHovered{};
    zarvo::RGBA pointDragged{};
    zarvo::RGBA lineLow{};
    zarvo::RGBA lineHigh{};
    zarvo::RGBA lineAll{};
    zarvo::RGBA lineAllDragged{};
    zarvo::RGBA loGradient0{}; ///< the middle of the low shelf's area
    zarvo::RGBA loGradient1{}; ///< its outer stops
    zarvo::RGBA hiGradient0{};
    zarvo::RGBA hiGradient1{};
    float gradientAdjust = 0.25f; ///< where the outer stops lie, for a point at 0 dB
    float marginArrow = 2;        ///< the hovered point's arrows: how far their tips reach, less `arrowDeep`
    float arrowDeep = 1;
    float arrowWidth = 2; ///< half the width of an arrow's base
    zarvo::RGBA arrowColor{255, 0, 0, 255};
    float arrowBack = 0.2f; ///< from the point to an arrow's base
    float sensitivity = 1;
    float curveExtent = 4;
    float controlPointX = 2;
    float curveWidth = 2; ///< of each shelf's line
    float curveWidthAll = 4;
    float diagonalCurveWidth = 2;
    // `blurLength`, `curveExtent`, `controlPointX` and `diagonalCurveWidth` are there for scripts that set
    // them, and change nothing.

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        using W = UIPostEQ;
        return std::array{
            scriptProperty<&W::margin>("margin"),
            scriptProperty<&W::blurLength>("blurLength"),
            scriptProperty<&W::strokeWidth>("strokeWidth"),
            scriptProperty<&W::pointRadius>("pointRadius"),
            scriptProperty<&W::point>("point"),
            scriptProperty<&W::pointCenter>("pointCenter"),
            scriptProperty<&W::pointHovered>("pointHovered"),
            scriptProperty<&W::pointDragged>("pointDragged"),
            scriptProperty<&W::lineLow>("lineLow"),
            scriptProperty<&W::lineHigh>("lineHigh"),
            scriptProperty<&W::lineAll>("lineAll"),
            scriptProperty<&W::lineAllDragged>("lineAllDragged"),
            scriptProperty<&W::loGradient0>("loGradient0"),
            scriptProperty<&W::loGradient1>("loGradient1"),
            scriptProperty<&W::hiGradient0>("hiGradient0"),
            scriptProperty<&W::hiGradient1>("hiGradient1"),
            scriptProperty<&W::gradientAdjust>("gradientAdjust"),
            scriptProperty<&W::marginArrow>("marginArrow"),
            scriptProperty<&W::arrowDeep>("arrowDeep"),
            scriptProperty<&W::arrowWidth>("arrowWidth"),
            scriptProperty<&W::arrowColor>("arrowColor"),
            scriptProperty<&W::arrowBack>("arrowBack"),
            scriptProperty<&W::sensitivity>("sensitivity"),
            scriptProperty<&W::curveExtent>("curveExtent"),
            scriptProperty<&W::controlPointX>("controlPointX"),
            scriptProperty<&W::curveWidth>("curveWidth"),
            scriptProperty<&W::curveWidthAll>("curveWidthAll"),
            scriptProperty<&W::diagonalCurveWidth>("diagonalCurveWidth"),
        };
    }

    /// The shelves' points, by what they are called in `hoveredPoint` and `draggedPoint`.
    enum Handle : int { noHandle, lowHandle, highHandle };
    Handle hoveredPoint() const { return hoveredPoint_; }
    Handle draggedPoint() const { return draggedPoint_; }

    /// Where a shelf's point lies, in the view's pixels, as of the last input or draw.
    zarvo::Point pointPosition(Handle handle) const;

    void onMouseExit() override;
    void onMouseMove(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onBeginDrag() override { dragStartPoint_ = draggedPoint_; }
    void onMouseDrag(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onStopDrag() override;
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;

private:
    struct Shelf {
        zarvo::FloatParameter& frequency;
        zarvo::FloatParameter& gain;
    };

    /// The curve area and the mappings into it: 20 Hz to 20 kHz across, +18 dB to -18 dB down.
    struct Frame {
        float scale, left, right, top, bottom;
        float xOf(double hz) const;
        double frequencyAt(float x) const;
        float yOf(double gainDb) const;
    };

    /// The three curves, each sampled at every eighth column and at the last.
    struct Curves {
        std::vector<int> columns;
        std::vector<float> low, high, sum;
    };

    /// What the parameters held at the start of the present input or draw, in Hz and dB.
    struct Setting {
        double frequency = 1000, gain = 0;
    };

    Frame frame() const;
    const Shelf& shelfOf(Handle handle) const { return shelves_[handle == highHandle]; }
    const Setting& settingOf(Handle handle) const { return settings_[handle == highHandle]; }
    void refreshSettings();
    void moveMouse(int x, int y);
    bool updateHoveredPoint();
    void computeCurves();
    void fillShelfArea(const std::vector<float>& curve, Handle handle, zarvo::RGBA middle, zarvo::RGBA outer);
    void fillLine(const std::vector<float>& curve, float thickness, zarvo::RGBA color);
    void drawPoint(Handle handle);
    void drawArrows(zarvo::Point center);

    const std::array<Shelf, 2> shelves_; ///< low, high
    std::array<Setting, 2> settings_;
    Handle hoveredPoint_ = noHandle, draggedPoint_ = noHandle, dragStartPoint_ = noHandle;
    int mouseX_ = outside, mouseY_ = outside;
    static constexpr int outside = 1000;

    zarvo::EditGesture frequencyEdit_, gainEdit_;
    zarvo::HoverGesture frequencyHover_, gainHover_;
    zarvo::CrossingPoints horizontalCrossings_, verticalCrossings_;

    Curves curves_;
    zarvo::Canvas canvas_;
    zarvo::ParameterWatch watch_{
        [this](zarvo::Parameter&, zarvo::ParameterEvent) { UIElement::setDirtyWhole(); }};
};

} // namespace tarsin
