#pragma once

#include "zarvo/gui/element.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/parameterwatch.h"

namespace zarvo {

/// The base of a control for one parameter, on top of `UIElement` or one of the buffered elements.
///
/// It repaints when the value changes, announces the hover, and makes every drag exactly one edit gesture.
/// An override of one of its four handlers calls the one here.
template <class Element = UIElement>
class UIParameterWidget : public Element {
public:
    Parameter& parameter() const { return parameter_; }

    void onMouseEnter() override {
        parameter_.beginParamHover();
        this->setDirtyWhole();
    }

    void onMouseExit() override {
        parameter_.endParamHover();
        this->setDirtyWhole();
    }

    void onBeginDrag() override {
        edit_.begin(parameter_);
        this->setDirtyWhole();
    }

    void onStopDrag() override {
        edit_.end();
        this->setDirtyWhole();
    }

protected:
    UIParameterWidget(UIContext& context, std::uint32_t flags, Parameter& parameter)
        : Element(context, flags), parameter_(parameter) {
        watch_.add(&parameter);
    }

    /// Answers a click on a knob or a fader. A reset is a gesture of its own, before that of the drag.
    Click resetOrStartDrag(bool doubleClick, MouseState mouseState) {
        this->context().stopDragging();
        if (asksForReset(doubleClick, mouseState))
            resetToDefault(parameter_);
        return Click::startDrag;
    }

    /// Opens the drag's gesture early, for a click that writes a value. The click must answer `startDrag`.
    void beginEditOnClick() {
        this->context().stopDragging();
        edit_.begin(parameter_);
    }

    /// Repaints for the changes of one more parameter, which may be null.
    void alsoWatch(Parameter* other) { watch_.add(other); }

private:
    Parameter& parameter_;
    EditGesture edit_;
    ParameterWatch watch_{repaintOnChange<Element>(*this)};
};

} // namespace zarvo
