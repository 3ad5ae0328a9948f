/*
 * Takes each window event, shifts its position by the corner of the UI area and hands it to the
 * element that has a claim on it or to the root. A dragged element comes first for the wheel and
 * the cursor, a focused one for keys. Drawing, resizing and dirty areas go straight to the root.
 */
#include "zarvo/gui/windowlistener.h"

#include "zarvo/gui/graphics.h"

namespace zarvo {

// With the UI area starting at 100, window x 100 becomes 0; a point on the black border to the
// left becomes negative.
int WindowListener::uiX(int windowX) const {
    return windowX - root_.windowBuffer_.uiArea().x1;
}

int WindowListener::uiY(int windowY) const {
    return windowY - root_.windowBuffer_.uiArea().y1;
}

bool WindowListener::onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) {
    const bool handled = root_.mouseClick(uiX(x), uiY(y), button, doubleClick, mouseState);
    // A click that nothing takes ends the keyboard focus, so later keys go to the root alone.
    if (!handled)
        root_.context().looseFocus();
    return handled;
}

bool WindowListener::onMouseRelease(int x, int y, MouseButton, MouseState mouseState) {
    UIContext& context = root_.context();
    if (context.draggedElement()) {
        // The drag ends before the move is sent, so that the move finds no dragged element and can
        // set the hover anew.
        context.stopDragging();
        // The hover stood still during the drag, and the mouse may be anywhere by now.
        if (!root_.mouseMove(uiX(x), uiY(y), 0, 0, mouseState, false))
            context.setHovered(nullptr);
    }
    return true;
}

// The dragged element gets the position relative to its own corner. If it declines, the wheel goes
// through the root as usual.
bool WindowListener::onMouseWheel(int x, int y, int wheelX, int wheelY, MouseState mouseState) {
    if (UIElement* dragged = root_.context().draggedElement()) {
        const Box position = dragged->position();
        if (dragged->onMouseWheel(uiX(x) - position.x1, uiY(y) - position.y1, wheelX, wheelY, mouseState))
            return true;
    }
    return root_.mouseWheel(uiX(x), uiY(y), wheelX, wheelY, mouseState);
}

void WindowListener::onMouseMove(int x, int y, int dx, int dy, MouseState mouseState) {
    root_.mouseMove(uiX(x), uiY(y), dx, dy, mouseState, false);
}

// The root sees the key only when no element has the focus or the focused one declines it.
bool WindowListener::onKeyDown(Key key) {
    UIElement* focused = root_.context().focusedElement();
    return (focused && focused->onKeyDown(key)) || root_.keyDown(key);
}

bool WindowListener::onKeyUp(Key key) {
    UIElement* focused = root_.context().focusedElement();
    return (focused && focused->onKeyUp(key)) || root_.keyUp(key);
}

void WindowListener::onDraw(WindowPixelFormat format) {
    root_.doDraw(format);
}

ImageRef<RGBA> WindowListener::onResized(int width, int height) {
    return root_.doResize({width, height});
}

void WindowListener::recomputeDirtyAreas() {
    root_.recomputeDirtyAreas();
}

Box WindowListener::getDirtyRectangle() {
    return root_.windowBuffer_.dirtyRectangle(root_.dirtyAreas_.displayAreas());
}

void WindowListener::onMouseCaptureCancelled() {
    root_.context().stopDragging();
}

// During a drag the mouse may leave the window, so the hover is left alone until onMouseRelease
// settles it.
void WindowListener::onMouseExitedWindow() {
    if (!root_.context().draggedElement())
        root_.context().setHovered(nullptr);
}

void WindowListener::onAnimate(double dt, double time) {
    root_.animate(dt, time);
}

MouseCursor WindowListener::getMouseCursor() {
    if (const UIElement* dragged = root_.context().draggedElement())
        return dragged->cursorWhenDragged();
    if (const UIElement* hovered = root_.context().hoveredElement())
        return hovered->cursorWhenMouseOver();
    return MouseCursor::arrow;
}

} // namespace zarvo
