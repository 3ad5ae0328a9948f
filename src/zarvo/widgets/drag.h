#pragma once

// Turning the mouse's movement into a normalised value. Positions and movements run the way y does: they
// grow as the value falls. For a horizontal drag, pass -x and -dx.

#include "zarvo/client/parameter.h"
#include "zarvo/window/input.h"

#include <limits>
#include <optional>

namespace zarvo {

/// Ctrl or Shift makes a drag ten times finer.
constexpr float fineFactor(MouseState mouseState) {
    return mouseState.ctrl || mouseState.shift ? 0.1f : 1.0f;
}

/// Remembers where a dragged value hit an end of its range, and holds it there until the mouse is back.
class CrossingPoints {
public:
    /// The value that a step from `start` to `target` arrives at; nothing while the mouse is beyond an end.
    std::optional<double> limit(float position, double start, double target);

    /// Belongs in `onStopDrag`, or the next drag could start out beyond an end.
    void clear() { *this = {}; }

private:
    static constexpr float nowhere = std::numeric_limits<float>::infinity();

    float zeroCross_ = nowhere;
    float oneCross_ = -nowhere;
};

/// A drag that moves a parameter on from whatever value it has. Its steps belong within an edit gesture.
class SliderLogic {
public:
    /// `movement` is in lengths of the widget. Alt holds the parameter at its default.
    void mouseDrag(Parameter& parameter, float position, float movement, float sensitivity,
                   MouseState mouseState);

    /// Heads for `target` under the same rules, wherever the value was.
    void moveTo(Parameter& parameter, float position, double target, MouseState mouseState);

    /// Belongs in `onStopDrag`.
    void stopDrag() { *this = {}; }

private:
    CrossingPoints crossings_;
    float dragRemainder_ = 0; ///< what a discrete parameter rounded away, so that a slow drag adds up
};

} // namespace zarvo
