/*
 * Turns parameter events into a line of text in two stages. The listener only records indices and
 * edit flags, the indices under a lock; onAnimate later takes them, builds the text and runs the
 * timers. Drawing picks between the error, the hint and nothing, with the error first.
 */
#include "kestal/gui/globalhint.h"

#include "zarvo/widgets/painting.h"

namespace kestal {

using namespace zarvo;

UIGlobalHint::UIGlobalHint(UIContext& context, std::span<Parameter* const> parameters, const Font& font)
    : UIElement(context, flagRaw | flagAnimated), parameters_(parameters.begin(), parameters.end()),
      font_(font), beingEdited_(parameters.size()) {
    // The others keep their place in parameters_, so indices match beingEdited_, but their events
    // are not followed.
    for (Parameter* parameter : parameters)
        if (parameter->isAutomatable())
            watch_.add(parameter);
}

// Gestures come from the window, so only their cases may read the properties.
void UIGlobalHint::onParameterEvent(Parameter& sender, ParameterEvent event) {
    // Always found, because only members of parameters_ are watched.
    const int index = int(std::ranges::find(parameters_, &sender) - parameters_.begin());
    switch (event) {
    case ParameterEvent::changed:
        // A change outside an edit gesture, such as automation, is ignored here.
        if (beingEdited_[index])
            setLastParameterChanged(index);
        break;
    // The property is sampled once, so switching it during a gesture takes effect at the next one.
    case ParameterEvent::editBegan: beingEdited_[index] = showDragged; break;
    case ParameterEvent::editEnded: beingEdited_[index] = false; break;
    case ParameterEvent::hoverBegan:
        if (showHovered)
            setLastParameterHovered(index);
        break;
    case ParameterEvent::hoverEnded: break;
    }
}

void UIGlobalHint::setLastParameterHovered(int index) {
    const ScopedLock lock(mutex_);
    newSubject_ = {index};
}

void UIGlobalHint::setLastParameterChanged(int index) {
    const ScopedLock lock(mutex_);
    // Remembers the last two different parameters. If 3 and then 7 move while both are held, the
    // subject is 7 with 3; when 3 moves again it becomes 3 with 7.
    if (index != lastChanged_)
        previousChanged_ = std::exchange(lastChanged_, index);
    const bool isPair = previousChanged_ != none && beingEdited_[previousChanged_];
    newSubject_ = {index, isPair ? previousChanged_ : none};
}

UIGlobalHint::Subject UIGlobalHint::takeSubject() {
    const ScopedLock lock(mutex_);
    // Emptied on taking, so each subject is used once, and of several that arrive between two
    // frames only the latest shows.
    return std::exchange(newSubject_, {});
}

ValueText UIGlobalHint::computeParamString(Subject subject) const {
    ValueText text;
    const auto describe = [&](const Parameter& parameter) {
        text.append(parameter.name())
            .append(" = ")
            .appendValue(parameter)
            .appendUnit(parameter, spaceSeparator);
    };
    // The caller must have ruled out a subject without a first index.
    describe(*parameters_[subject.first]);
    if (subject.second != none) {
        text.append("   ");
        describe(*parameters_[subject.second]);
    }
    return text;
}

void UIGlobalHint::displayErrorMessage(std::string_view message, int milliseconds) {
    errorText_ = ValueText().append(message);
    errorRemaining_ = milliseconds * 0.001;
    setDirtyWhole();
}

void UIGlobalHint::onAnimate(double dt, double) {
    if (const Subject subject = takeSubject(); subject.first != none) {
        hintText_ = computeParamString(subject);
        timeSinceHint_ = 0;
        setDirtyWhole();
    }

    // Compared before dt is added, so a new hint shows in this very frame. The initial infinity
    // keeps the bar empty until the first hint.
    const bool showHint = holdDuration > timeSinceHint_;
    if (std::exchange(hintShown_, showHint) != showHint)
        setDirtyWhole();
    timeSinceHint_ += dt;

    // The hint's timer runs on meanwhile, so a hint may expire behind an error.
    if (errorRemaining_ > 0) {
        errorRemaining_ -= dt;
        if (errorRemaining_ <= 0)
            setDirtyWhole();
    }
}

std::string_view UIGlobalHint::shownText() const {
    return errorRemaining_ > 0 ? errorText_.view() : hintShown_ ? hintText_.view() : "";
}

void UIGlobalHint::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const TextStyle style{font_,
                          textSizePx,
                          letterSpacingPx,
                          errorRemaining_ > 0 ? textColorError : textColor,
                          leftAlign ? HorizontalAlignment::left : HorizontalAlignment::center,
                          VerticalAlignment::baseline};
    fillTextInAreas(rawImage, areas, shownText(), style, float(width()) / 2 + textOffsetX,
                    float(height()) / 2 + textOffsetY);
}

} // namespace kestal
