/*
 * Declares the adapter between a window and the editor's root, which turns window positions into
 * UI positions and keeps no state beyond a reference to that root.
 */
#pragma once

#include "zarvo/window/window.h"

namespace zarvo {

// Declared only, since a reference needs no more; the source file includes the full type.
class GUIGraphics;

/// Passes what a window tells on to the editor, moved from window pixels to UI pixels.
class WindowListener final : public IWindowListener {
public:
    explicit WindowListener(GUIGraphics& root) : root_(root) {}

    bool onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    bool onMouseRelease(int x, int y, MouseButton button, MouseState mouseState) override;
    bool onMouseWheel(int x, int y, int wheelX, int wheelY, MouseState mouseState) override;
    void onMouseMove(int x, int y, int dx, int dy, MouseState mouseState) override;
    bool onKeyDown(Key key) override;
    bool onKeyUp(Key key) override;
    void onDraw(WindowPixelFormat format) override;
    ImageRef<RGBA> onResized(int width, int height) override;
    void recomputeDirtyAreas() override;
    Box getDirtyRectangle() override;
    void onMouseCaptureCancelled() override;
    void onMouseExitedWindow() override;
    void onAnimate(double dt, double time) override;
    MouseCursor getMouseCursor() override;

private:
    // Both read the UI area afresh at each call, so a new layout takes effect with the next event.
    int uiX(int windowX) const;
    int uiY(int windowY) const;

    // Not owned: the root must outlive this listener.
    GUIGraphics& root_;
};

} // namespace zarvo
