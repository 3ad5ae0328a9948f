#include "host/editorwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <mutex>
#include <stdexcept>

namespace host {
namespace {

/// Xlib leaves its locks out unless asked before the first connection, and the frame below is called on
/// the editor's own thread.
void useXlibFromThreads() {
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
}

int widthOf(const vst3::ViewRect& size) {
    return std::max(1, size.right - size.left);
}

int heightOf(const vst3::ViewRect& size) {
    return std::max(1, size.bottom - size.top);
}

} // namespace

/// The window, and the frame through which the editor asks for another size.
struct EditorWindow::System final : vst3::Object<vst3::IPlugFrame> {
    tresult resizeView(vst3::IPlugView* asking, vst3::ViewRect* size) override {
        XResizeWindow(display, window, widthOf(*size), heightOf(*size));
        XFlush(display);
        return asking->onSize(size);
    }

    Display* display = nullptr;
    Window window = 0;
    void handle(const XEvent& event);

    Atom closeRequest = 0;
    bool isClosed = false;
    bool isDestroyed = false; ///< by another client, as `xdotool windowclose` does
    vst3::Ref<vst3::IPlugView> view;
};

EditorWindow::EditorWindow(Plugin& plugin, const std::string& title) : system_(std::make_unique<System>()) {
    useXlibFromThreads();
    System& s = *system_;
    s.view.reset(plugin.controller().createView("editor"));
    if (!s.view || s.view->isPlatformTypeSupported(vst3::kNativePlatformType) != vst3::kResultOk)
        throw std::runtime_error("the plug-in has no editor for X11");
    s.display = XOpenDisplay(nullptr);
    if (!s.display)
        throw std::runtime_error("cannot open the display; is DISPLAY set?");

    vst3::ViewRect size{};
    s.view->getSize(&size);
    s.window = XCreateSimpleWindow(s.display, DefaultRootWindow(s.display), 0, 0, widthOf(size),
                                   heightOf(size), 0, 0, BlackPixel(s.display, DefaultScreen(s.display)));
    XStoreName(s.display, s.window, title.c_str());
    s.closeRequest = XInternAtom(s.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(s.display, s.window, &s.closeRequest, 1);
    XSelectInput(s.display, s.window, StructureNotifyMask);
    XMapRaised(s.display, s.window);
    XSync(s.display, False);

    s.view->setFrame(&s);
    if (s.view->attached(reinterpret_cast<void*>(s.window), vst3::kNativePlatformType) != vst3::kResultOk) {
        XCloseDisplay(s.display);
        throw std::runtime_error("the editor does not open in the window");
    }
}

EditorWindow::~EditorWindow() {
    System& s = *system_;
    s.view->removed();
    s.view->setFrame(nullptr);
    s.view.reset();
    if (!s.isDestroyed)
        XDestroyWindow(s.display, s.window);
    XCloseDisplay(s.display);
}

void EditorWindow::runUntilClosed() {
    for (XEvent event; !system_->isClosed && XNextEvent(system_->display, &event) == 0;)
        system_->handle(event);
}

bool EditorWindow::handleEvents() {
    System& s = *system_;
    for (XEvent event; !s.isClosed && XPending(s.display);) {
        XNextEvent(s.display, &event);
        s.handle(event);
    }
    return !s.isClosed;
}

void EditorWindow::resize(int width, int height) {
    XResizeWindow(system_->display, system_->window, std::max(1, width), std::max(1, height));
    XFlush(system_->display);
}

void EditorWindow::drag(int button, int fromX, int fromY, int toX, int toY, int steps) {
    System& s = *system_;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(s.display, s.window, &root, &parent, &children, &count) || count == 0)
        return;
    const Window view = children[0];
    XFree(children);

    const unsigned held = Button1Mask << (button - 1);
    XEvent event{};
    event.xbutton = {ButtonPress, 0,     True, s.display,        view, root, 0, CurrentTime, fromX, fromY,
                     fromX,       fromY, 0,    unsigned(button), True};
    XSendEvent(s.display, view, True, ButtonPressMask, &event);
    for (int step = 1; step <= steps; ++step) {
        const int x = fromX + (toX - fromX) * step / steps, y = fromY + (toY - fromY) * step / steps;
        event.xmotion = {MotionNotify, 0,   True, s.display, view, root, 0, CurrentTime, x, y, x, y, held,
                         NotifyNormal, True};
        XSendEvent(s.display, view, True, PointerMotionMask | ButtonMotionMask, &event);
    }
    event.xbutton = {ButtonRelease, 0,   True, s.display,        view, root, 0, CurrentTime, toX, toY,
                     toX,           toY, held, unsigned(button), True};
    XSendEvent(s.display, view, True, ButtonReleaseMask, &event);
    XFlush(s.display);
}

void EditorWindow::System::handle(const XEvent& event) {
    if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == closeRequest)
        isClosed = true;
    if (event.type == DestroyNotify && event.xdestroywindow.window == window)
        isClosed = isDestroyed = true;
    // A window manager may give the window another size than the editor asked for.
    if (event.type == ConfigureNotify && event.xconfigure.window == window) {
        vst3::ViewRect size{0, 0, event.xconfigure.width, event.xconfigure.height}, current{};
        view->getSize(&current);
        if (widthOf(size) != widthOf(current) || heightOf(size) != heightOf(current))
            if (view->checkSizeConstraint(&size) == vst3::kResultOk)
                view->onSize(&size);
    }
}

} // namespace host
