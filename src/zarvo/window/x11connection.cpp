#include "zarvo/window/x11connection.h"

#include "zarvo/core/check_posix.h"

#include <X11/XKBlib.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <iterator>

namespace zarvo {
namespace {

// In case Xlib has read an event from the socket without queueing it yet.
constexpr int longestWaitMs = 100;

// A plain POSIX mutex needs no construction and no destruction, so it can guard the very first opening.
constinit pthread_mutex_t displayMutex = PTHREAD_MUTEX_INITIALIZER;
constinit Display* sharedDisplay = nullptr;
constinit X11Connection* firstShare = nullptr;

Display* openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display) {
        ignoreProtocolErrors(display);
        XkbSetDetectableAutoRepeat(display, True, nullptr); // no release between the repeats of a held key
    }
    return display;
}

} // namespace

LockedDisplay::LockedDisplay() {
    checkPthread(pthread_mutex_lock(&displayMutex));
}

LockedDisplay::~LockedDisplay() {
    if (sharedDisplay)
        X11Connection::deliverEvents();
    checkPthread(pthread_mutex_unlock(&displayMutex));
}

LockedDisplay::operator Display*() const {
    return sharedDisplay;
}

X11Connection::X11Connection() : wakeSignal_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeSignal_ < 0)
        return;
    const LockedDisplay lock;
    if (!sharedDisplay)
        sharedDisplay = openDisplay();
    if (sharedDisplay) {
        socket_ = XConnectionNumber(sharedDisplay);
        next_ = std::exchange(firstShare, this);
    }
}

X11Connection::~X11Connection() {
    if (isOpen()) {
        const LockedDisplay lock;
        X11Connection** link = &firstShare;
        while (*link != this)
            link = &(*link)->next_;
        *link = next_;
        if (!firstShare)
            XCloseDisplay(std::exchange(sharedDisplay, nullptr));
    }
    if (wakeSignal_ >= 0)
        close(wakeSignal_);
}

void X11Connection::waitForEvents(Vec<XEvent>& events) {
    pollfd sources[] = {{socket_, POLLIN, 0}, {wakeSignal_, POLLIN, 0}};
    poll(sources, std::size(sources), longestWaitMs);

    const LockedDisplay lock;
    deliverEvents();
    eventfd_t wakings;
    eventfd_read(wakeSignal_, &wakings);
    events.clear();
    events.swap(inbox_);
}

void X11Connection::wake() {
    eventfd_write(wakeSignal_, 1);
}

// Any Xlib call may read events meant for another window, whose thread then sees nothing on the socket.
void X11Connection::deliverEvents() {
    while (XPending(sharedDisplay)) {
        XEvent event;
        XNextEvent(sharedDisplay, &event);
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
        for (X11Connection* share = firstShare; share; share = share->next_)
            if (share->window_ == event.xany.window) {
                share->inbox_.pushBack(event);
                share->wake();
            }
    }
}

} // namespace zarvo
