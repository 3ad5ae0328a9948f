#pragma once

// Telling the host and the listeners what the user's hand is doing, in begins and ends that always pair up.
//
// A second button may go down during a drag. The tree then calls `onMouseClick` first, and the old drag's
// `onStopDrag` only afterwards. So a widget that opens a gesture, or sets up a drag, in `onMouseClick` starts
// with `context().stopDragging()`.

#include "zarvo/client/parameter.h"
#include "zarvo/window/input.h"

#include <utility>

namespace zarvo {

/// A gesture that is open on at most one parameter at a time.
template <void (Parameter::*announceBegin)(), void (Parameter::*announceEnd)()>
class Gesture {
public:
    /// Ends the gesture on any other parameter first. Does nothing when it is open on this one.
    void begin(Parameter& parameter) {
        if (parameter_ == &parameter)
            return;
        end();
        parameter_ = &parameter;
        (parameter.*announceBegin)();
    }

    /// Does nothing when no gesture is open.
    void end() {
        if (Parameter* open = std::exchange(parameter_, nullptr))
            (open->*announceEnd)();
    }

    /// Null when no gesture is open.
    Parameter* parameter() const { return parameter_; }

private:
    Parameter* parameter_ = nullptr;
};

using EditGesture = Gesture<&Parameter::beginParamEdit, &Parameter::endParamEdit>;
using HoverGesture = Gesture<&Parameter::beginParamHover, &Parameter::endParamHover>;

/// Whether a click asks for the default value.
constexpr bool asksForReset(bool doubleClick, MouseState mouseState) {
    return doubleClick || mouseState.alt;
}

/// Each of these is a whole gesture: a begin, one value and an end.
void editPlainValue(Parameter& parameter, double plain);
void resetToDefault(Parameter& parameter);

/// Writes the default within a gesture that is open.
void writeDefault(Parameter& parameter);

} // namespace zarvo
