#pragma once

#include "zarvo/widgets/drag.h"
#include "zarvo/widgets/filmstrip.h"
#include "zarvo/widgets/parameterwidget.h"

namespace zarvo {

/// A knob drawn as one frame of a filmstrip, for a float or integer parameter. It takes the mouse only
/// within the disc inscribed in the element; a drag up turns it up, a double click or Alt-click resets it.
class UIFilmstripKnob : public UIParameterWidget<> {
public:
    /// `filmstrip` holds `frameCount` frames one above the other, and must outlive the knob.
    UIFilmstripKnob(UIContext& context, Parameter& parameter, ImageRef<const RGBA> filmstrip, int frameCount,
                    float sensitivity = 1);

    float sensivity() const { return sensitivity_; }
    float sensivity(float sensitivity) { return sensitivity_ = sensitivity; }

    /// From now on drags change nothing; a reset still does.
    void disable() { disabled_ = true; }

    /// The frame that the last draw showed.
    int currentFrame() const { return currentFrame_; }

    void reflow() override;
    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onStopDrag() override;
    void onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) override;
    void onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) override;

private:
    Filmstrip strip_;
    float sensitivity_;
    bool disabled_ = false;
    int currentFrame_ = 0;
    SliderLogic logic_;
};

} // namespace zarvo
