#include "tarsin/editor/buttonswitch.h"

#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/plainvalue.h"

namespace tarsin {

using namespace zarvo;

UIButtonSwitch::UIButtonSwitch(UIContext& context, BoolParameter& parameter, std::string_view caption,
                               const Font& captionFont)
    : UIParameterWidget(context, flagPBR, parameter), captionFont_(captionFont), caption_(caption) {}

void UIButtonSwitch::setCaptionSize(float pixels) {
    if (pixels != captionSize_) {
        captionSize_ = pixels;
        setDirtyWhole();
    }
}

bool UIButtonSwitch::isOn() const {
    return plainValueOf(parameter()) > 0;
}

// Any button will do. The host hears of the value even when it stays as it was.
Click UIButtonSwitch::onMouseClick(int, int, MouseButton, bool, MouseState mouseState) {
    // The button is still held from the click before: that gesture is open, and this one waits.
    if (!acceptingClicks_)
        return Click::notHandled;
    beginEditOnClick();
    if (mouseState.alt)
        writeDefault(parameter());
    else
        writePlainValue(parameter(), isOn() ? 0 : 1);
    acceptingClicks_ = false;
    return Click::startDrag;
}

void UIButtonSwitch::onStopDrag() {
    UIParameterWidget::onStopDrag();
    acceptingClicks_ = true;
}

void UIButtonSwitch::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA>,
                               std::span<const Box> areas) {
    const bool on = isOn();
    const std::uint8_t emissive = isHovered() ? emissiveOver : on ? emissiveOn : emissiveOff;
    const TextStyle style{captionFont_, captionSize_, 0, on ? diffuseOn : diffuseOff};
    fillTextInAreas(diffuseLayer, areas, caption_, style, float(width()) * 0.5f, float(height()) * 0.5f);
    for (const Box area : areas) {
        fillEmissive(diffuseLayer, area, emissive);
        fillBox(depthLayer, area, {on ? depthOn : depthOff});
    }
}

} // namespace tarsin
