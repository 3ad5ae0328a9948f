/*
 * Draws the parameter's current value in a colour chosen by two atomic flags, which the
 * parameter's own events set before marking the label dirty. With slider behaviour on, the mouse
 * handlers also form an edit gesture: a click begins it, drags feed the slider logic, and the end
 * of the drag closes it.
 */
#include "kestal/gui/parameterlabel.h"

#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/valuetext.h"

namespace kestal {

using namespace zarvo;

UIParameterLabel::UIParameterLabel(UIContext& context, std::uint32_t flags, const Font& font,
                                   Parameter* parameter)
    : UIElement(context, flags), font_(font), parameter_(parameter) {
    watch_.add(parameter);
}

void UIParameterLabel::onParameterEvent(ParameterEvent event) {
    switch (event) {
    // Nothing to store, since the draw reads the value itself; the repaint below is enough.
    case ParameterEvent::changed: break;
    case ParameterEvent::editBegan: edited_ = true; break;
    case ParameterEvent::editEnded: edited_ = false; break;
    case ParameterEvent::hoverBegan: hovered_ = true; break;
    case ParameterEvent::hoverEnded: hovered_ = false; break;
    }
    UIElement::setDirtyWhole();
}

void UIParameterLabel::onMouseEnter() {
    if (actsAsSlider())
        hover_.begin(*parameter_);
}

Click UIParameterLabel::onMouseClick(int, int, MouseButton, bool doubleClick, MouseState mouseState) {
    if (!actsAsSlider())
        return Click::notHandled;
    // Has to precede the new edit: onStopDrag ends edit_, so a drag of this label stopped
    // afterwards would close it.
    context().stopDragging();
    edit_.begin(*parameter_);
    // The default is written inside the edit gesture, and the drag still starts. Discrete
    // parameters are not reset here.
    if (asksForReset(doubleClick, mouseState) && !parameter_->isDiscrete())
        writeDefault(*parameter_);
    return Click::startDrag;
}

void UIParameterLabel::onMouseDrag(int, int y, int, int dy, MouseState mouseState) {
    // Movement counts as a fraction of the label's height: 5 pixels on a height of 20 pass 0.25.
    // Integer division would give 0.
    if (actsAsSlider())
        logic_.mouseDrag(*parameter_, float(y), float(dy) / float(height()), sensitivity, mouseState);
}

void UIParameterLabel::onStopDrag() {
    // Not guarded by actsAsSlider(), so an edit already begun is closed even if the behaviour is
    // switched off during the drag.
    logic_.stopDrag();
    edit_.end();
}

void UIParameterLabel::drawValue(ImageRef<RGBA> image, std::span<const Box> areas) const {
    if (!parameter_)
        return;
    ValueText text;
    text.appendValue(*parameter_);
    if (showUnit)
        text.appendUnit(*parameter_, spaceSep);
    // Edited wins over hovered, as both can hold during a drag.
    drawText(image, areas, text.view(), edited_ ? colorEdited : hovered_ ? colorHovered : color);
}

void UIParameterLabel::drawText(ImageRef<RGBA> image, std::span<const Box> areas, std::string_view text,
                                RGBA textColor) const {
    // Centred on the line rather than on the glyphs, so that "Dry" sits on the same baseline as "Out".
    const TextStyle style{font_,
                          fontSizePx,
                          letterSpacing,
                          textColor,
                          HorizontalAlignment::center,
                          VerticalAlignment::baseline};
    fillTextInAreas(image, areas, text, style, float(width()) / 2,
                    float(height()) / 2 + font_.baselineBelowMiddle(fontSizePx));
}

} // namespace kestal
