#pragma once

#include "zarvo/graphics/ownedimage.h"
#include "zarvo/widgets/parameterwidget.h"

namespace zarvo {

class BoolParameter;

/// One of two pictures, for a boolean parameter; a click flips it. Both pictures are brought to the
/// element's size at each reflow and laid over the lit editor.
class UIImageSwitch : public UIParameterWidget<> {
public:
    /// The pictures must outlive the switch.
    UIImageSwitch(UIContext& context, BoolParameter& parameter, ImageRef<const RGBA> onImage,
                  ImageRef<const RGBA> offImage);

    /// Read without the parameter's lock: a draw may show the value from just before.
    bool getState() const;

    void reflow() override;
    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) override;

private:
    BoolParameter& switched_;
    ImageRef<const RGBA> onImage_, offImage_;
    OwnedImage<RGBA> onImageResized_, offImageResized_;
};

} // namespace zarvo
