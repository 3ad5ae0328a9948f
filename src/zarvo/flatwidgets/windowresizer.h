#pragma once

#include "zarvo/canvas/canvas.h"
#include "zarvo/gui/element.h"
#include "zarvo/wren/describe.h"

namespace zarvo {

/// The striped handle in the bottom right corner, by which the user resizes the editor.
class UIWindowResizer : public UIElement {
public:
    explicit UIWindowResizer(UIContext& context) : UIElement(context, flagRaw | flagAnimated) {
        setCursorWhenMouseOver(MouseCursor::resizeDiagonal);
        setCursorWhenDragged(MouseCursor::resizeDiagonal);
    }

    RGBA color{255, 255, 255, 96};
    RGBA colorHovered{255, 255, 255, 150};
    RGBA colorDragged{255, 255, 128, 200};
    RGBA colorCannotResize{255, 96, 96, 200};
    float failureDisplayTime = 1.2f; ///< in seconds

    static constexpr auto scriptProperties() {
        return std::array{
            scriptProperty<&UIWindowResizer::color>("color"),
            scriptProperty<&UIWindowResizer::colorHovered>("colorHovered"),
            scriptProperty<&UIWindowResizer::colorDragged>("colorDragged"),
            scriptProperty<&UIWindowResizer::colorCannotResize>("colorCannotResize"),
            scriptProperty<&UIWindowResizer::failureDisplayTime>("failureDisplayTime"),
        };
    }

    /// False all over in an editor of a fixed size.
    bool contains(int x, int y) const override;

    void onMouseEnter() override { setDirtyWhole(); }
    void onMouseExit() override { setDirtyWhole(); }
    void onBeginDrag() override { setDirtyWhole(); }
    void onStopDrag() override { setDirtyWhole(); }
    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onMouseDrag(int x, int y, int dx, int dy, MouseState mouseState) override;
    void onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) override;
    void onAnimate(double dt, double time) override;

private:
    RGBA currentColor() const;

    Canvas canvas_;
    Size wantedSize_{};     ///< the window's size at the click, plus the mouse's movement since
    float failureTime_ = 0; ///< seconds left of `colorCannotResize`
};

} // namespace zarvo
