/*
 * Draws two shelf filters' responses and lets the mouse drag their points, with the parameters as
 * the one lasting store of the values. Each mouse position or draw first copies the parameters
 * into a snapshot, and hit testing, point positions and curves all read that copy. A click picks
 * the point under the mouse and opens the edits, a drag writes normalized values to the
 * parameters, and the end of the drag closes the edits. The parameter watch marks the view for
 * repainting, and the draw then samples the curves anew before it fills anything.
 */
#include "tarsin/editor/posteq.h"

#include "tarsin/engine/settings.h"
#include "zarvo/dsp/iir.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarsin {

using namespace zarvo;

namespace {

/// The curves are those of the engine's own designs, at a rate high enough to show the top octave whole.
constexpr double curveSampleRate = 100000;
constexpr float designWidth = 270;
constexpr int columnStep = 8;

constexpr float lowestHzLog = 2.9957323f; ///< ln 20
constexpr float decadesLog = 6.907755f;   ///< ln 1000: 20 Hz to 20 kHz
// Half the height of the curve area. Nothing clamps to it, so the sum of two boosted shelves can
// run above the area.
constexpr double gainRangeDb = 18;

/// A point takes the mouse within this many pixels of the design.
constexpr float hoverRadius = 40;

// The norm is the squared magnitude, hence the half: a norm of 4 gives 0.5 * 8.686 * ln 4, about
// 6.02 dB.
double levelDb(const BiquadCoeffs& section, double hz) {
    constexpr double decibelsPerNeper = 8.685889;
    return 0.5 * decibelsPerNeper * std::log(std::norm(section.response(hz / curveSampleRate)));
}

} // namespace

// Logarithmic, so each decade takes a third of the area: in a view 270 wide with a margin of 9,
// 200 Hz lies at 9 + 252 / 3 = 93.
float UIPostEQ::Frame::xOf(double hz) const {
    return float((std::log(hz) - lowestHzLog) * (right - left) / decadesLog + left);
}

// The inverse of `xOf`. It also serves columns in the margins, where it runs past the ends of the
// scale: in that same view, column 0 stands for about 15.6 Hz.
double UIPostEQ::Frame::frequencyAt(float x) const {
    return std::exp((x - left) * decadesLog / (right - left) + lowestHzLog);
}

// Upwards is towards smaller y: with the top at 9 and the bottom at 111, +18 dB gives 9, 0 dB
// gives 60 and -18 dB gives 111.
float UIPostEQ::Frame::yOf(double gainDb) const {
    return float((gainDb + gainRangeDb) * (top - bottom) / (2 * gainRangeDb) + bottom);
}

UIPostEQ::UIPostEQ(UIContext& context, FloatParameter& lowHz, FloatParameter& lowGain, FloatParameter& highHz,
                   FloatParameter& highGain)
    : UIElement(context, flagRaw | flagAnimated), shelves_{{{lowHz, lowGain}, {highHz, highGain}}} {
    for (const Shelf& shelf : shelves_) {
        watch_.add(&shelf.frequency);
        watch_.add(&shelf.gain);
    }
    // Gives `pointPosition` the parameters' values before the first input or draw.
    refreshSettings();
}

UIPostEQ::Frame UIPostEQ::frame() const {
    const float w = float(width()), h = float(height());
    // The inset follows the width alone and is the same above and below, so 0 dB always falls on
    // half the height. `fillShelfArea` relies on that.
    const float scale = w / designWidth, inset = margin * scale;
    return {scale, inset, w - inset, inset, h - inset};
}

void UIPostEQ::refreshSettings() {
    for (int i = 0; i < 2; ++i)
        settings_[i] = {shelves_[i].frequency.value(), shelves_[i].gain.value()};
}

// Reads the snapshot, not the parameters. `noHandle` gives the low point's position, so callers
// have to rule it out themselves.
Point UIPostEQ::pointPosition(Handle handle) const {
    const Frame area = frame();
    const Setting& setting = settingOf(handle);
    return {area.xOf(setting.frequency), area.yOf(setting.gain)};
}

// Has to run before `updateHoveredPoint`, which tests this position against the points of this
// snapshot.
void UIPostEQ::moveMouse(int x, int y) {
    refreshSettings();
    mouseX_ = x;
    mouseY_ = y;
}

/// Answers whether another point, or none, is now under the mouse. The high point wins only when it is
/// the nearer one.
bool UIPostEQ::updateHoveredPoint() {
    const float reach = hoverRadius * frame().scale;
    const auto distanceTo = [&](Handle handle) {
        const Point p = pointPosition(handle);
        return std::hypot(float(mouseX_) - p.x, float(mouseY_) - p.y);
    };
    const float toLow = distanceTo(lowHandle), toHigh = distanceTo(highHandle);
    // With a reach of 40, distances of 30 to low and 25 to high pick high, 30 and 30 pick low, and
    // 45 and 50 pick none.
    const Handle hovered = toHigh < std::min(toLow, reach) ? highHandle
                           : toLow < reach                 ? lowHandle
                                                           : noHandle;
    if (hovered == hoveredPoint_)
        return false;

    // The old point's gestures end before the new one's begin. These calls also run when no point
    // was hovered before.
    frequencyHover_.end();
    gainHover_.end();
    hoveredPoint_ = hovered;
    if (hovered != noHandle) {
        frequencyHover_.begin(shelfOf(hovered).frequency);
        gainHover_.begin(shelfOf(hovered).gain);
    }
    return true;
}

void UIPostEQ::onMouseMove(int x, int y, int, int, MouseState) {
    moveMouse(x, y);
    updateHoveredPoint();
}

// Leaving is treated as a move to a far position, so the hover gestures end by the usual path: in
// a view 270 wide, a point inside it is at least 730 away, against a reach of 40.
void UIPostEQ::onMouseExit() {
    moveMouse(outside, outside);
    updateHoveredPoint();
}

Click UIPostEQ::onMouseClick(int x, int y, MouseButton, bool doubleClick, MouseState mouseState) {
    moveMouse(x, y);
    if (updateHoveredPoint())
        setDirtyWhole();
    if (hoveredPoint_ == noHandle)
        return Click::handledAndFocus;

    // A second button during a drag: that drag's gestures end before this one's begin.
    context().stopDragging();
    // Set only after the earlier drag has been stopped, since `onStopDrag` clears it.
    draggedPoint_ = hoveredPoint_;
    const Shelf& shelf = shelfOf(draggedPoint_);
    for (const auto& [edit, parameter] :
         {std::pair{&frequencyEdit_, &shelf.frequency}, {&gainEdit_, &shelf.gain}}) {
        // Both parameters are opened, as one drag can change both, and a reset is written inside
        // its edit. `onStopDrag` closes them.
        edit->begin(*parameter);
        if (asksForReset(doubleClick, mouseState))
            parameter->setFromGUINormalized(parameter->getNormalizedDefault());
    }
    return Click::startDrag;
}

void UIPostEQ::onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) {
    if (draggedPoint_ == noHandle)
        return;
    moveMouse(x, y);
    const Shelf& shelf = shelfOf(draggedPoint_);
    // Each event starts from the parameters' present values, so the movement is added step by
    // step: 27 pixels across a width of 270 add 0.1 at a sensitivity and fine factor of 1.
    const double startFrequency = shelf.frequency.getNormalized(), startGain = shelf.gain.getNormalized();

    double towardsFrequency = shelf.frequency.getNormalizedDefault();
    double towardsGain = shelf.gain.getNormalizedDefault();
    // With alt held the targets stay at the defaults, and the distance moved plays no part.
    if (!mouseState.alt) {
        const float step = sensitivity * fineFactor(mouseState);
        towardsFrequency = startFrequency + step * float(dx) / float(width());
        towardsGain = startGain - step * float(dy) / float(height());
    }

    // Sideways the value grows with the position, so the crossings are kept for -x.
    const auto frequency = horizontalCrossings_.limit(-float(x), startFrequency, towardsFrequency);
    const auto gain = verticalCrossings_.limit(float(y), startGain, towardsGain);
    // An empty result leaves its parameter unwritten, and nothing is written when neither value
    // would change.
    if (frequency.value_or(towardsFrequency) == startFrequency && gain.value_or(towardsGain) == startGain)
        return;
    if (gain)
        shelf.gain.setFromGUINormalized(*gain);
    if (frequency)
        shelf.frequency.setFromGUINormalized(*frequency);
}

void UIPostEQ::onStopDrag() {
    frequencyEdit_.end();
    gainEdit_.end();
    draggedPoint_ = noHandle;
    // The crossings belong to one drag; kept, they would bear on the next.
    horizontalCrossings_.clear();
    verticalCrossings_.clear();
}

void UIPostEQ::computeCurves() {
    const int w = width();
    const Frame area = frame();
    curves_.columns.clear();
    for (int x = 0; x < w; x += columnStep)
        curves_.columns.push_back(x);
    // Carries the curves to the right edge: a width of 20 gives columns 0, 8, 16 and 19. A width
    // of 17 lists 16 twice, which only adds a segment of no length.
    if (w > 0)
        curves_.columns.push_back(w - 1);

    const Setting &low = settings_[0], &high = settings_[1];
    const BiquadCoeffs lowShelf =
        generateBiquad(BiquadType::lowShelf, low.frequency, curveSampleRate, low.gain, lowShelfQ);
    const BiquadCoeffs highShelf = biquadOnePoleHighShelfMatching(high.frequency, curveSampleRate, high.gain);
    // Indexed by pixel column, but only the sampled columns are written below. The entries between
    // them hold no current values, so readers must go by `columns`.
    for (std::vector<float>* curve : {&curves_.low, &curves_.high, &curves_.sum})
        curve->resize(std::size_t(std::max(w, 0)));
    for (const int x : curves_.columns) {
        const double hz = area.frequencyAt(float(x));
        const double lowDb = levelDb(lowShelf, hz), highDb = levelDb(highShelf, hz);
        curves_.low[x] = area.yOf(lowDb);
        curves_.high[x] = area.yOf(highDb);
        // Gains of filters in series multiply, so their decibels add: 6 dB and -2 dB give 4 dB.
        curves_.sum[x] = area.yOf(lowDb + highDb);
    }
}

void UIPostEQ::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    refreshSettings();
    computeCurves();
    // The fills take the first and last column without checking, so a view without width has to
    // stop here.
    if (curves_.columns.empty())
        return;
    const float scale = frame().scale;
    for (const Box area : areas) {
        canvas_.initialize(rawImage, area);
        canvas_.globalCompositeOperation(CompositeOperation::add);
        fillShelfArea(curves_.low, lowHandle, loGradient0, loGradient1);
        fillShelfArea(curves_.high, highHandle, hiGradient0, hiGradient1);

        // Only the shaded areas add to the picture and to each other. The lines and points go over
        // them in their own colours, the points last so that no line crosses them.
        canvas_.globalCompositeOperation(CompositeOperation::sourceOver);
        fillLine(curves_.low, curveWidth * scale, lineLow);
        fillLine(curves_.high, curveWidth * scale, lineHigh);
        fillLine(curves_.sum, curveWidthAll * scale, draggedPoint_ != noHandle ? lineAllDragged : lineAll);
        drawPoint(lowHandle);
        drawPoint(highHandle);
    }
}

/// The region between the shelf's curve and the 0 dB line, in a gradient whose bright middle widens as
/// the point moves away from 0 dB.
void UIPostEQ::fillShelfArea(const std::vector<float>& curve, Handle handle, RGBA middle, RGBA outer) {
    const float w = float(width()), h = float(height());
    const float distance = 2 * std::abs(pointPosition(handle).y - h / 2) / h;
    // With an adjustment of 0.25, a point at 0 dB puts the outer stops at 0.25 and 0.75; one at a
    // quarter of the height has a distance of 0.5 and puts them at 0.125 and 0.875.
    const float outerStop = gradientAdjust * (1 - distance);

    CanvasGradient& gradient = canvas_.createLinearGradient(w / 2, 0, w / 2, h);
    gradient.addColorStop(outerStop, outer);
    gradient.addColorStop(0.5f, middle);
    gradient.addColorStop(1 - outerStop, outer);
    canvas_.fillStyle(gradient);

    canvas_.beginPath();
    canvas_.moveTo(0, curve[0]);
    for (const int x : curves_.columns)
        canvas_.lineTo(float(x), curve[x]);
    const float last = float(curves_.columns.back());
    canvas_.lineTo(last, h / 2);
    canvas_.lineTo(0, h / 2);
    canvas_.fill();
}

/// A band `thickness` high around the curve.
void UIPostEQ::fillLine(const std::vector<float>& curve, float thickness, RGBA color) {
    canvas_.fillStyle(color);
    canvas_.beginPath();
    const int first = curves_.columns.front();
    canvas_.moveTo(float(first), curve[first] - thickness / 2);
    for (const int x : curves_.columns)
        canvas_.lineTo(float(x), curve[x] - thickness / 2);
    // Back along the lower edge from right to left, so that the outline closes as a band instead
    // of crossing itself.
    for (auto x = curves_.columns.rbegin(); x != curves_.columns.rend(); ++x)
        canvas_.lineTo(float(*x), curve[*x] + thickness / 2);
    canvas_.fill();
}

void UIPostEQ::drawPoint(Handle handle) {
    const float scale = frame().scale;
    const Point center = pointPosition(handle);
    const bool dragged = draggedPoint_ == handle, hovered = hoveredPoint_ == handle;

    canvas_.fillStyle(dragged ? pointDragged : hovered ? pointHovered : point);
    // The ring is what the smaller disc leaves uncovered: a radius of 5 and a stroke of 2 give
    // discs of 6 and 4.
    canvas_.fillCircle(center.x, center.y, (pointRadius + strokeWidth / 2) * scale);
    canvas_.fillStyle(pointCenter);
    canvas_.fillCircle(center.x, center.y, (pointRadius - strokeWidth / 2) * scale);
    if (hovered && !dragged)
        drawArrows(center);
}

/// Four heads around the point, pointing down, up, right and left: the ways it can be dragged.
void UIPostEQ::drawArrows(Point center) {
    const float scale = frame().scale;
    // At a scale of 1 the defaults put the tips 3 from the centre and the bases 0.2 from it, each
    // base 4 wide.
    const float back = arrowBack * scale, tip = (marginArrow + arrowDeep) * scale, half = arrowWidth * scale;
    const auto triangle = [&](Point a, Point b, Point c) {
        canvas_.polygon({center + a, center + b, center + c});
    };
    canvas_.fillStyle(arrowColor);
    canvas_.beginPath();
    triangle({0, tip}, {-half, back}, {half, back});
    triangle({0, -tip}, {-half, -back}, {half, -back});
    triangle({tip, 0}, {back, -half}, {back, half});
    triangle({-tip, 0}, {-back, -half}, {-back, half});
    canvas_.fill();
}

} // namespace tarsin
