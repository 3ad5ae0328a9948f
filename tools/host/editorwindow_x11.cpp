/*
 * Shows a plug-in's editor in a plain X11 window and acts as its frame. The constructor opens the
 * connection and the window before the view is attached; the destructor undoes this in reverse. In
 * between, runUntilClosed and handleEvents both go through System::serve, which first calls the
 * plug-in's descriptor and timer handlers and then answers the window's events. Closing only sets
 * a flag, which ends the loops, while the window itself lives until the destructor.
 */
#include "host/editorwindow.h"

#include "zarvo/vst3/abi/runloop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace host {
namespace {

/// Xlib leaves its locks out unless asked before the first connection, and the frame below is called on
/// the editor's own thread.
void useXlibFromThreads() {
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
}

// X refuses a window without width or height, so an empty rectangle counts as one pixel each way.
int widthOf(const vst3::ViewRect& size) {
    return std::max(1, size.right - size.left);
}

int heightOf(const vst3::ViewRect& size) {
    return std::max(1, size.bottom - size.top);
}

using Clock = std::chrono::steady_clock;

/// The handlers that the plug-in gives the run loop of the window's thread. They may come and go while
/// one of them is called.
class RunLoop {
public:
    tresult add(vst3::IEventHandler* handler, vst3::FileDescriptor descriptor) {
        handlers_.push_back({handler, descriptor});
        return vst3::kResultOk;
    }
    // Drops every descriptor registered for the handler; the result tells whether there was one.
    tresult remove(vst3::IEventHandler* handler) {
        return vst3::toResult(std::erase_if(handlers_, [&](const Watch& w) { return w.handler == handler; }) >
                              0);
    }
    tresult add(vst3::ITimerHandler* handler, vst3::TimerInterval milliseconds) {
        // An interval of 0 becomes 1 ms, and the first call comes one whole interval after
        // registration.
        const std::chrono::milliseconds interval(std::max<vst3::TimerInterval>(milliseconds, 1));
        timers_.push_back({handler, interval, Clock::now() + interval});
        return vst3::kResultOk;
    }
    tresult remove(vst3::ITimerHandler* handler) {
        return vst3::toResult(std::erase_if(timers_, [&](const Timer& t) { return t.handler == handler; }) >
                              0);
    }

    /// Waits up to `milliseconds` for the X connection or a handler's descriptor, then calls the handlers
    /// whose descriptors can be read and the timers that are due.
    void serve(int connection, int milliseconds) {
        // The X connection takes entry 0, so handler i is found at watched[i + 1].
        std::vector<pollfd> watched{{connection, POLLIN, 0}};
        // A copy, because a handler may register or unregister others while it is called, which
        // would upset a loop over handlers_ itself.
        const std::vector<Watch> handlers = handlers_;
        for (const Watch& watch : handlers)
            watched.push_back({watch.descriptor, POLLIN, 0});
        poll(watched.data(), watched.size(), milliseconds);
        // The count skips a handler that an earlier one in this round has removed; its pointer may
        // be dangling by now.
        for (std::size_t i = 0; i < handlers.size(); ++i)
            if (watched[i + 1].revents & POLLIN && std::ranges::count(handlers_, handlers[i]))
                handlers[i].handler->onFDIsSet(handlers[i].descriptor);
        // Timers are copied and looked up again for the same reason as the handlers above.
        for (const Timer& timer : std::vector(timers_))
            if (Clock::now() >= timer.due && std::ranges::count(timers_, timer.handler, &Timer::handler)) {
                // The next due time is set before the call, since onTimer may remove its own
                // entry. It counts from now, not from the missed time: a 16 ms timer served 4 ms
                // late is next due 16 ms after this call, with no burst to catch up.
                std::ranges::find(timers_, timer.handler, &Timer::handler)->due =
                    Clock::now() + timer.interval;
                timer.handler->onTimer();
            }
    }

private:
    struct Watch {
        vst3::IEventHandler* handler;
        vst3::FileDescriptor descriptor;
        // Both members count, so a handler that was removed and registered again with another
        // descriptor does not pass for the old entry.
        bool operator==(const Watch&) const = default;
    };
    struct Timer {
        vst3::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    std::vector<Watch> handlers_;
    std::vector<Timer> timers_;
};

/// How long the window's thread waits for its events at the most, which is how late a timer may be.
constexpr int longestWaitMs = 5;

} // namespace

/// The window, and the frame through which the editor asks for another size.
struct EditorWindow::System final : vst3::Object<vst3::IPlugFrame> {
    // The window is resized first and the view told directly. The ConfigureNotify that follows
    // changes nothing if the view then reports this size.
    tresult resizeView(vst3::IPlugView* asking, vst3::ViewRect* size) override {
        XResizeWindow(display, window, widthOf(*size), heightOf(*size));
        XFlush(display);
        return asking->onSize(size);
    }

    /// The same frame, offering the run loop as well.
    struct LoopFrame final : vst3::Object<vst3::IPlugFrame, vst3::IRunLoop> {
        explicit LoopFrame(System& window) : system(window) {}

        tresult resizeView(vst3::IPlugView* asking, vst3::ViewRect* size) override {
            return system.resizeView(asking, size);
        }
        tresult registerEventHandler(vst3::IEventHandler* handler, vst3::FileDescriptor descriptor) override {
            return system.loop.add(handler, descriptor);
        }
        tresult unregisterEventHandler(vst3::IEventHandler* handler) override {
            return system.loop.remove(handler);
        }
        tresult registerTimer(vst3::ITimerHandler* handler, vst3::TimerInterval milliseconds) override {
            return system.loop.add(handler, milliseconds);
        }
        tresult unregisterTimer(vst3::ITimerHandler* handler) override { return system.loop.remove(handler); }

        System& system;
    };

    Display* display = nullptr;
    Window window = 0;
    RunLoop loop;
    // Part of System, so the frame handed to the plug-in lives exactly as long as the window's
    // state.
    LoopFrame loopFrame{*this};
    void handle(const XEvent& event);
    /// Answers the handlers, after a wait of up to `milliseconds` when no event waits, and then the events.
    void serve(int milliseconds);

    Atom closeRequest = 0;
    bool isClosed = false;
    bool isDestroyed = false; ///< by another client, as `xdotool windowclose` does
    vst3::Ref<vst3::IPlugView> view;
};

EditorWindow::EditorWindow(Plugin& plugin, const std::string& title, bool offersRunLoop)
    : system_(std::make_unique<System>()) {
    // Comes before createView as well as XOpenDisplay, as the plug-in may open a connection of its
    // own.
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
    // With this protocol set, the window manager's close button sends a ClientMessage, which
    // handle recognises by this atom, instead of cutting the connection.
    s.closeRequest = XInternAtom(s.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(s.display, s.window, &s.closeRequest, 1);
    // Brings the ConfigureNotify and DestroyNotify events that handle relies on.
    XSelectInput(s.display, s.window, StructureNotifyMask);
    XMapRaised(s.display, s.window);
    // The window must exist on the server before the editor, perhaps over another connection,
    // makes a child in it; until now the requests may still sit in Xlib's buffer.
    XSync(s.display, False);

    // Set before attached, so that the view can already reach the run loop while it opens.
    s.view->setFrame(offersRunLoop ? static_cast<vst3::IPlugFrame*>(&s.loopFrame) : &s);
    if (s.view->attached(reinterpret_cast<void*>(s.window), vst3::kNativePlatformType) != vst3::kResultOk) {
        // A constructor that throws gets no destructor call, so the connection is closed here, and
        // the window goes with it.
        XCloseDisplay(s.display);
        throw std::runtime_error("the editor does not open in the window");
    }
}

EditorWindow::~EditorWindow() {
    System& s = *system_;
    // The view leaves while its parent window and the frame still exist; only then do the window
    // and the connection go.
    s.view->removed();
    s.view->setFrame(nullptr);
    s.view.reset();
    // Destroying a window that is already gone raises an X error, and Xlib's default handler ends
    // the process on one.
    if (!s.isDestroyed)
        XDestroyWindow(s.display, s.window);
    XCloseDisplay(s.display);
}

void EditorWindow::runUntilClosed() {
    while (!system_->isClosed)
        system_->serve(longestWaitMs);
}

bool EditorWindow::handleEvents() {
    system_->serve(0);
    return !system_->isClosed;
}

void EditorWindow::System::serve(int milliseconds) {
    // XPending also counts events that Xlib has already read from the socket. poll would not see
    // those and would wait in vain, so the wait is dropped.
    loop.serve(ConnectionNumber(display), XPending(display) ? 0 : milliseconds);
    // Stops at the event that closes the window; later ones stay unanswered.
    for (XEvent event; !isClosed && XPending(display);) {
        XNextEvent(display, &event);
        handle(event);
    }
}

void EditorWindow::resize(int width, int height) {
    XResizeWindow(system_->display, system_->window, std::max(1, width), std::max(1, height));
    XFlush(system_->display);
}

// Sends made-up events straight to the editor's own window, the first child of this one, without
// moving the real pointer. Without a child it does nothing. Buttons count from 1, and the editor
// sees the events once it next reads its connection.
void EditorWindow::drag(int button, int fromX, int fromY, int toX, int toY, int steps) {
    System& s = *system_;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(s.display, s.window, &root, &parent, &children, &count) || count == 0)
        return;
    const Window view = children[0];
    XFree(children);

    // Button 1 gives Button1Mask, and button 3 shifts it by two to Button3Mask.
    const unsigned held = Button1Mask << (button - 1);
    XEvent event{};
    // X reports the buttons as they were just before an event, so the state is 0 here but holds
    // the button during the motion and at the release.
    event.xbutton = {ButtonPress, 0,     True, s.display,        view, root, 0, CurrentTime, fromX, fromY,
                     fromX,       fromY, 0,    unsigned(button), True};
    XSendEvent(s.display, view, True, ButtonPressMask, &event);
    for (int step = 1; step <= steps; ++step) {
        // Whole-number steps that end exactly on the target: from 10 to 20 in 4 steps gives 12,
        // 15, 17 and 20.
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
        // Only a real change is passed on. The view may adjust the size in checkSizeConstraint,
        // and onSize gets the result.
        if (widthOf(size) != widthOf(current) || heightOf(size) != heightOf(current))
            if (view->checkSizeConstraint(&size) == vst3::kResultOk)
                view->onSize(&size);
    }
}

} // namespace host
