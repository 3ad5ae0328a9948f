/*
 * On each animation tick this decides whether the caption or the value is drawn, by comparing the
 * seconds since the last edit and hover with two hold durations. The answer is kept in a flag that
 * the drawing reads, and a repaint is asked for here only when it flips or the caption changes.
 * Both draw callbacks end in the same routine, and `isPBR` lets just one of them through.
 */
#include "kestal/gui/rawvaluelabel.h"

namespace kestal {

using namespace zarvo;

UIRawValueLabel::UIRawValueLabel(UIContext& context, const Font& font, Parameter* parameter,
                                 std::optional<std::string_view> label)
    : UIParameterLabel(context, flagRaw | flagPBR | flagAnimated, font, parameter),
      labelText_(label.value_or(parameter ? parameter->name() : "")) {}

void UIRawValueLabel::setLabel(std::string_view text) {
    if (text == labelText_)
        return;
    labelText_ = text;
    setDirtyWhole(isPBR ? UILayer::allLayers : UILayer::rawOnly);
}

void UIRawValueLabel::onAnimate(double dt, double) {
    if (!labelBehaviour)
        return;
    if (isParameterEdited())
        timeSinceEdit_ = 0;
    if (isParameterHovered())
        timeSinceHover_ = 0;

    const bool showValue = timeSinceEdit_ <= holdDurationEdit || timeSinceHover_ <= holdDurationHover;
    if (std::exchange(showingValue_, showValue) != showValue)
        setDirtyWhole();
    // Advanced after the test, so a hold of 0 still shows the value while the mouse is over it: 0
    // <= 0 holds.
    timeSinceEdit_ += dt;
    timeSinceHover_ += dt;
}

void UIRawValueLabel::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    if (!isPBR)
        draw(rawImage, areas);
}

void UIRawValueLabel::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16>, ImageRef<RGBA>,
                                std::span<const Box> areas) {
    if (isPBR)
        draw(diffuseLayer, areas);
}

void UIRawValueLabel::draw(ImageRef<RGBA> image, std::span<const Box> areas) const {
    if (labelBehaviour && !showingValue_)
        drawText(image, areas, labelText_, colorLabel);
    else
        drawValue(image, areas);
}

} // namespace kestal
