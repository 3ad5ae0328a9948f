#pragma once

// An editor without a window, for testing widgets by their pixels.
//
//     PlainEditor editor({200, 100});
//     auto& knob = editor.add<UIKnob>({10, 10, 90, 90}, parameter);
//     EditorRig rig(editor);
//     rig.drag(50, 50, 0, -20);
//     EXPECT_EQ(rig.pixel(50, 20), ...);
//
// The rig's library stands in for a platform's window, so a program links one or the other.

#include "support/plaineditor.h"
#include "zarvo/gui/graphics.h"

#include <string>
#include <vector>

namespace support {

/// Plays both the window and the host of an editor, all on the calling thread.
class EditorRig : private zarvo::IClient {
public:
    using MouseButton = zarvo::MouseButton;
    using MouseState = zarvo::MouseState;

    static constexpr double frameSeconds = 1.0 / 60;

    /// Opens the editor at its present size. It must outlive the rig, which closes it.
    explicit EditorRig(zarvo::GUIGraphics& editor);
    ~EditorRig();

    /// Resizes the window, as a host does.
    void resize(int width, int height) { editor_.nativeWindowResize(width, height); }

    // Input, in window pixels. The answers say whether the editor used the event.

    void moveMouse(int x, int y, MouseState state = {});
    void leaveWindow() { listener().onMouseExitedWindow(); }

    /// Moves the mouse there first.
    bool press(int x, int y, MouseState state = {}, MouseButton button = MouseButton::left,
               bool twice = false);
    void release(MouseState state = {}, MouseButton button = MouseButton::left);
    bool click(int x, int y, MouseState state = {}, MouseButton button = MouseButton::left);

    /// A single click and then a double one, as windows report it.
    bool doubleClick(int x, int y, MouseState state = {});

    /// Presses, moves by (dx, dy) in one step, and releases.
    void drag(int x, int y, int dx, int dy, MouseState state = {});

    bool wheel(int x, int y, int notchesUp, MouseState state = {});

    /// Presses and releases the key.
    bool type(zarvo::Key key);

    // Time. Neither of these draws.

    void tick(double dt = frameSeconds);
    void animateFor(double seconds);

    // Pixels, in RGBA order.

    /// The part of the window that the next `render` will change.
    zarvo::Box dirtyRectangle();

    /// Draws what is dirty. The view is of the window's own buffer, and changes with the next draw.
    zarvo::ImageRef<const zarvo::RGBA> render();

    /// These all render first.
    zarvo::RGBA pixel(int x, int y) { return render()(x, y); }
    zarvo::OwnedImage<zarvo::RGBA> snapshot();
    void savePng(const std::string& path);

    /// What the widgets have painted, before it is lit.
    zarvo::ImageRef<const zarvo::RGBA> diffuse() { return renderedLayers().diffuse.level(0); }
    zarvo::ImageRef<const zarvo::L16> depth() { return renderedLayers().depth.level(0); }
    zarvo::ImageRef<const zarvo::RGBA> material() { return renderedLayers().material.level(0); }

    /// Draws everything anew, and counts the pixels that this changes: what the partial redraws have missed.
    int pixelsChangedByFullRedraw();

    /// For whatever has no shortcut above.
    zarvo::IWindowListener& listener() { return *listener_; }

    // How resizing goes. A VST3 host that accepts resizes the window; others leave that to the editor.
    zarvo::PluginFormat pluginFormat = zarvo::PluginFormat::vst3;
    bool hostAcceptsResize = true;
    bool windowAcceptsResize = true;
    std::vector<zarvo::Size> resizeRequests;
    int resizeNotifications = 0;

    class Window;

private:
    bool requestResize(int width, int height) override;
    bool notifyResized() override;
    zarvo::DAW getDAW() override { return zarvo::DAW::unknown; }
    zarvo::PluginFormat getPluginFormat() override { return pluginFormat; }

    const zarvo::PBRLayers& renderedLayers();

    zarvo::GUIGraphics& editor_;
    zarvo::IWindowListener* listener_ = nullptr;
    zarvo::ImageRef<zarvo::RGBA> buffer_;
    int mouseX_ = 0, mouseY_ = 0;
    double time_ = 0;
};

} // namespace support
