/*
 * Drives an editor by calling its window listener directly, and reads its pixels from the buffer
 * that the listener hands out. The rig passes itself to `openUI` as the parent window, and
 * `createWindow` at the end turns that pointer back into the rig and attaches a `Window` to it.
 * From then on input, time and drawing all go through `listener()`. Time stands still except in
 * `tick`, and drawing happens only in `render` and what calls it.
 */
#include "support/editorrig.h"

#include "support/pictures.h"

#include <cmath>

using namespace zarvo;

namespace support {

// Has no state but its rig. `buffer_` is whatever `onResized` returned last, so each resize has to
// store the new view or `render` would return the old one.
class EditorRig::Window final : public IWindow {
public:
    Window(EditorRig& rig, IWindowListener& listener, int width, int height) : rig_(rig) {
        rig.listener_ = &listener;
        rig.buffer_ = listener.onResized(width, height);
    }

    void waitEventAndDispatch() override {}
    bool terminated() const override { return false; }
    // Follows the rig's own clock, so results do not depend on the speed of the machine: 1.5
    // seconds of ticks read as 1500.
    std::uint32_t getTimeMs() const override { return std::uint32_t(rig_.time_ * 1000); }
    void* systemHandle() const override { return &rig_; }

    // A refusal leaves both the listener and the buffer as they were.
    bool requestResize(int width, int height, bool) override {
        if (rig_.windowAcceptsResize)
            rig_.buffer_ = rig_.listener().onResized(width, height);
        return rig_.windowAcceptsResize;
    }

private:
    EditorRig& rig_;
};

EditorRig::EditorRig(GUIGraphics& editor) : editor_(editor) {
    // The first `this` travels as a `void*` and has to be exactly an `EditorRig*`, because
    // `createWindow` casts it back to that type. The second is converted to `IClient`.
    editor.openUI(this, nullptr, this, GraphicsBackend::platformDefault);
}

EditorRig::~EditorRig() {
    editor_.closeUI();
}

void EditorRig::moveMouse(int x, int y, MouseState state) {
    // The movement is taken from the last position, so that is updated only afterwards. The first
    // move counts from (0, 0).
    listener().onMouseMove(x, y, x - mouseX_, y - mouseY_, state);
    mouseX_ = x;
    mouseY_ = y;
}

bool EditorRig::press(int x, int y, MouseState state, MouseButton button, bool twice) {
    moveMouse(x, y, state);
    return listener().onMouseClick(x, y, button, twice, state);
}

void EditorRig::release(MouseState state, MouseButton button) {
    // Releases where the mouse was last moved to, which is why `drag` needs no end point here.
    listener().onMouseRelease(mouseX_, mouseY_, button, state);
}

bool EditorRig::click(int x, int y, MouseState state, MouseButton button) {
    const bool handled = press(x, y, state, button);
    release(state, button);
    // Answers for the press alone; what the release does is not reported.
    return handled;
}

bool EditorRig::doubleClick(int x, int y, MouseState state) {
    click(x, y, state);
    const bool handled = press(x, y, state, MouseButton::left, true);
    release(state);
    return handled;
}

void EditorRig::drag(int x, int y, int dx, int dy, MouseState state) {
    press(x, y, state);
    // `state` is this method's own copy, so the caller's stays unchanged. The button is marked as
    // held only once the press is done.
    state.leftButton = true;
    moveMouse(x + dx, y + dy, state);
    release(state);
}

bool EditorRig::wheel(int x, int y, int notchesUp, MouseState state) {
    return listener().onMouseWheel(x, y, 0, notchesUp, state);
}

bool EditorRig::type(Key key) {
    const bool handled = listener().onKeyDown(key);
    listener().onKeyUp(key);
    return handled;
}

void EditorRig::tick(double dt) {
    time_ += dt;
    listener().onAnimate(dt, time_);
}

void EditorRig::animateFor(double seconds) {
    // Rounding to whole frames keeps a quotient such as 41.9999 from losing a frame: 0.7 seconds
    // make 42. Less than half a frame makes none.
    for (long frames = std::lround(seconds / frameSeconds); frames > 0; --frames)
        tick();
}

Box EditorRig::dirtyRectangle() {
    listener().recomputeDirtyAreas();
    return listener().getDirtyRectangle();
}

ImageRef<const RGBA> EditorRig::render() {
    // The dirty areas have to be brought up to date before drawing, or recent changes would not be
    // in them.
    listener().recomputeDirtyAreas();
    listener().onDraw(WindowPixelFormat::RGBA8);
    return buffer_;
}

OwnedImage<RGBA> EditorRig::snapshot() {
    OwnedImage<RGBA> copy(buffer_.width, buffer_.height);
    render().copyTo(copy);
    return copy;
}

void EditorRig::savePng(const std::string& path) {
    support::savePng(render(), path);
}

const PBRLayers& EditorRig::renderedLayers() {
    render();
    return editor_.layers();
}

int EditorRig::pixelsChangedByFullRedraw() {
    // Has to be a copy: `render` returns a view of the same buffer, which would otherwise be
    // compared with itself.
    const OwnedImage<RGBA> before = snapshot();
    editor_.setDirtyWhole(UILayer::allLayers);
    return countDifferentPixels(before, render());
}

bool EditorRig::requestResize(int width, int height) {
    // Requests are noted even when they are refused. In formats other than VST3 the answer can be
    // yes without any resize here.
    resizeRequests.push_back({width, height});
    if (hostAcceptsResize && pluginFormat == PluginFormat::vst3)
        resize(width, height);
    return hostAcceptsResize;
}

bool EditorRig::notifyResized() {
    ++resizeNotifications;
    return hostAcceptsResize;
}

} // namespace support

Owned<IWindow> zarvo::createWindow(GraphicsBackend, WindowUsage, void* parentWindow,
                                   IWindowListener& listener, int width, int height) {
    auto& rig = *static_cast<support::EditorRig*>(parentWindow);
    // `Window` is declared in the public part of the rig because this function, which is no
    // member, has to name it.
    return mallocNew<support::EditorRig::Window>(rig, listener, width, height);
}
