#include "zarvo/window/x11window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <ctime>
#include <iterator>

namespace zarvo {
namespace {

using namespace std::chrono_literals;

constexpr auto framePause = 16'666'666ns;
constexpr int colorDepth = 24, bitsPerPixel = 32;
constexpr int maxWindowLength = 32767; // coordinates travel as 16-bit numbers
constexpr long eventMask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                           EnterWindowMask | LeaveWindowMask | PointerMotionMask | ExposureMask |
                           StructureNotifyMask;

std::chrono::microseconds readClock(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time.tv_sec * 1s + time.tv_nsec / 1000 * 1us;
}

double toSeconds(std::chrono::duration<double> duration) {
    return duration.count();
}

void announceProtocols(Display* display, Window window) {
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &deleteWindow, 1);

    constexpr long version = 0, mapped = 1;
    const long embedInfo[] = {version, mapped};
    XChangeProperty(display, window, XInternAtom(display, "_XEMBED_INFO", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(embedInfo), std::size(embedInfo));
}

} // namespace

Owned<IWindow> createWindow(GraphicsBackend backend, WindowUsage, void* parentWindow,
                            IWindowListener& listener, int width, int height) {
    if (backend != GraphicsBackend::platformDefault && backend != GraphicsBackend::x11)
        return nullptr;
    auto window = mallocNew<X11Window>(listener);
    if (!window->open(parentWindow, width, height))
        return nullptr;
    return window;
}

bool X11Window::open(void* parentWindow, int width, int height) {
    if (!connection_.isOpen() || !createX11Window(reinterpret_cast<Window>(parentWindow), width, height))
        return false;
    notifySize(width, height);
    timerThread_ = mallocNew<Thread>([this] { runTimer(); });
    eventThread_ = mallocNew<Thread>([this] {
        while (!stopThreads_)
            waitEventAndDispatch();
    });
    return true;
}

X11Window::~X11Window() {
    if (!connection_.isOpen())
        return;
    stopThreads_ = true;
    connection_.wake();
    eventThread_.reset();
    timerThread_.reset();

    releaseImage();
    const LockedDisplay display;
    XFreeColormap(display, colormap_);
    XFreeGC(display, graphicsContext_);
    XDestroyWindow(display, windowId_);
    XSync(display, False);
}

bool X11Window::createX11Window(Window parent, int width, int height) {
    const LockedDisplay display;
    const int screen = XDefaultScreen(display);
    const Window root = XRootWindow(display, screen);
    visual_ = XDefaultVisual(display, screen);
    colormap_ = XCreateColormap(display, root, visual_, AllocNone);

    XSetWindowAttributes attributes{};
    attributes.border_pixel = XBlackPixel(display, screen);
    attributes.event_mask = eventMask;
    attributes.colormap = colormap_;
    windowId_ = XCreateWindow(display, parent ? parent : root, 0, 0, width, height, 0, colorDepth,
                              InputOutput, visual_, CWBorderPixel | CWEventMask | CWColormap, &attributes);
    connection_.listenTo(windowId_, display);
    announceProtocols(display, windowId_);
    if (parent) // some hosts only take notice of a window that is reparented
        XReparentWindow(display, windowId_, parent, 0, 0);
    XMapRaised(display, windowId_);
    graphicsContext_ = XCreateGC(display, windowId_, 0, nullptr);

    // Errors pass in silence, so only a question tells whether the window came to be.
    XWindowAttributes answer;
    return XGetWindowAttributes(display, windowId_, &answer) != 0;
}

std::uint32_t X11Window::getTimeMs() const {
    return std::uint32_t(readClock(CLOCK_REALTIME) / 1ms);
}

bool X11Window::requestResize(int width, int height, bool) {
    if (std::min(width, height) < 1 || std::max(width, height) > maxWindowLength)
        return false;
    XResizeWindow(LockedDisplay(), windowId_, width, height);
    return true;
}

void X11Window::notifySize(int width, int height) {
    if (image_ && image_->width == width && image_->height == height)
        return;

    ImageRef<RGBA> buffer;
    {
        const ScopedLock dispatchLock(dispatchMutex_), dirtyLock(dirtyMutex_);
        buffer = listener_.onResized(width, height);
    }
    releaseImage();
    image_ =
        XCreateImage(LockedDisplay(), visual_, colorDepth, ZPixmap, 0, reinterpret_cast<char*>(buffer.pixels),
                     width, height, bitsPerPixel, int(buffer.pitch));
    if (!image_)
        onOutOfMemoryErrorNoGC();
}

void X11Window::releaseImage() {
    if (!image_)
        return;
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
}

void X11Window::runTimer() {
    const auto creationTime = readClock(CLOCK_MONOTONIC);
    for (auto lastAnimationTime = creationTime; !stopThreads_;) {
        const auto now = readClock(CLOCK_MONOTONIC);
        {
            const ScopedLock lock(dispatchMutex_);
            listener_.onAnimate(toSeconds(now - lastAnimationTime), toSeconds(now - creationTime));
        }
        lastAnimationTime = now;
        if (const Box dirty = recomputeDirtyRectangle(); !dirty.empty())
            sendExpose(dirty);
        if (!stopThreads_) // the window's destruction waits for this thread
            sleepFor(framePause);
    }
}

Box X11Window::recomputeDirtyRectangle() {
    const ScopedLock lock(dirtyMutex_);
    listener_.recomputeDirtyAreas();
    areasComputedOnce_ = true;
    return listener_.getDirtyRectangle();
}

void X11Window::sendExpose(Box area) {
    XEvent event{};
    event.xexpose.type = Expose;
    event.xexpose.window = windowId_;
    event.xexpose.x = area.x1;
    event.xexpose.y = area.y1;
    event.xexpose.width = area.width();
    event.xexpose.height = area.height();
    XSendEvent(LockedDisplay(), windowId_, False, ExposureMask, &event);
}

// One draw answers all the expose events that have piled up, so a slow draw never falls behind.
void X11Window::waitEventAndDispatch() {
    connection_.waitForEvents(events_);
    for (XEvent& event : events_)
        processEvent(event);
    if (!exposed_.empty())
        paint(std::exchange(exposed_, {}));
}

void X11Window::processEvent(XEvent& event) {
    switch (event.type) {
    case Expose: {
        const XExposeEvent& area = event.xexpose;
        exposed_ = exposed_.expand(Box::rectangle(area.x, area.y, area.width, area.height));
        break;
    }
    case ConfigureNotify: notifySize(event.xconfigure.width, event.xconfigure.height); break;
    case DestroyNotify: destroyed_ = true; break;
    case KeyPress:
    case KeyRelease: processKey(event.xkey); break;
    default: processPointer(event);
    }
}

void X11Window::processKey(XKeyEvent& event) {
    KeySym symbol = NoSymbol;
    {
        const LockedDisplay lock; // the lookup may fetch the keyboard's layout
        XLookupString(&event, nullptr, 0, &symbol, nullptr);
    }
    const ScopedLock lock(dispatchMutex_);
    if (event.type == KeyPress)
        listener_.onKeyDown(convertKeyFromX11(symbol));
    else
        listener_.onKeyUp(convertKeyFromX11(symbol));
}

void X11Window::processPointer(const XEvent& event) {
    const ScopedLock lock(dispatchMutex_);
    switch (event.type) {
    case ButtonPress: mouse_.press(event.xbutton, readClock(CLOCK_MONOTONIC)); break;
    case ButtonRelease: mouse_.release(event.xbutton); break;
    case MotionNotify: mouse_.move(event.xmotion); break;
    case EnterNotify: mouse_.enter(); break;
    case LeaveNotify: listener_.onMouseExitedWindow(); break;
    default: break;
    }
}

void X11Window::paint(Box area) {
    if (!areasComputedOnce_)
        area = area.expand(recomputeDirtyRectangle());
    {
        const ScopedLock dispatchLock(dispatchMutex_), dirtyLock(dirtyMutex_);
        listener_.onDraw(WindowPixelFormat::BGRA8);
    }
    XPutImage(LockedDisplay(), windowId_, graphicsContext_, image_, area.x1, area.y1, area.x1, area.y1,
              area.width(), area.height());
}

} // namespace zarvo
