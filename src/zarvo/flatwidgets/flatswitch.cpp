#include "zarvo/flatwidgets/flatswitch.h"

#include "zarvo/client/discreteparams.h"
#include "zarvo/widgets/pictures.h"

namespace zarvo {

UIImageSwitch::UIImageSwitch(UIContext& context, BoolParameter& parameter, ImageRef<const RGBA> onImage,
                             ImageRef<const RGBA> offImage)
    : UIParameterWidget(context, flagRaw, parameter), switched_(parameter), onImage_(onImage),
      offImage_(offImage) {}

bool UIImageSwitch::getState() const {
    return switched_.value();
}

void UIImageSwitch::reflow() {
    for (auto [resized, source] : {std::pair{&onImageResized_, onImage_}, {&offImageResized_, offImage_}}) {
        resized->size(width(), height());
        resample(source, *resized, resampling::straightAlpha);
    }
}

// The flip opens the gesture that the drag closes, so that a click is exactly one gesture. Another button
// during that drag is not taken.
Click UIImageSwitch::onMouseClick(int, int, MouseButton, bool, MouseState mouseState) {
    if (isDragged())
        return Click::notHandled;
    beginEditOnClick();
    switched_.setValueFromGUI(mouseState.alt ? switched_.defaultValue() : !switched_.value());
    return Click::startDrag;
}

void UIImageSwitch::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const OwnedImage<RGBA>& picture = getState() ? onImageResized_ : offImageResized_;
    if (picture.bounds() == Box{0, 0, width(), height()})
        blendStraight(rawImage, picture, areas);
}

} // namespace zarvo
