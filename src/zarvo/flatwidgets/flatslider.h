#pragma once

#include "zarvo/widgets/drag.h"
#include "zarvo/widgets/filmstrip.h"
#include "zarvo/widgets/parameterwidget.h"

namespace zarvo {

/// A fader drawn as one frame of a filmstrip, for a float parameter (an integer one can only be reset).
/// A drag up, or to the right when horizontal, raises the value; a double click or Alt-click resets it.
class UIFilmstripSlider : public UIParameterWidget<> {
public:
    /// `filmstrip` holds `frameCount` frames one above the other, and must outlive the slider.
    UIFilmstripSlider(UIContext& context, Parameter& parameter, ImageRef<const RGBA> filmstrip,
                      int frameCount, float sensitivity = 1, bool horizontal = false);

    float sensivity() const { return sensitivity_; }
    float sensivity(float sensitivity) { return sensitivity_ = sensitivity; }

    /// From now on drags change nothing; a reset still does.
    void disable() { disabled_ = true; }

    void reflow() override;
    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onStopDrag() override;
    void onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) override;
    void onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) override;

private:
    Filmstrip strip_;
    float sensitivity_;
    bool horizontal_;
    bool disabled_ = false;
    SliderLogic logic_;
};

} // namespace zarvo
