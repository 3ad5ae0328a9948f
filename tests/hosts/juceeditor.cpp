/*
 * Runs JUCE's message loop for the editor tests and reads the screen back through X connections of
 * its own. Waiting for an editor alternates the two: messages run so that it can paint, then its
 * colours are counted. The atoms have to exist before JUCE looks for them, so the fixture makes
 * them as soon as its server is up.
 */
#include "hosts/juceeditor.h"

#include "support/waiting.h"

#include <set>

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace hosts {

// The header's extern declaration gives this const external linkage. PlayingEditor starts it again
// after 38 blocks, the last of 64 frames.
const host::Sound noise = host::Sound::noise(JucePlugin::sampleRate, 2, 4800);

void runMessages(int milliseconds) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

// Reads the root window, so the area is in screen coordinates and must lie on the screen, or
// XGetImage fails. Every second pixel of every second row is enough.
int coloursShown(juce::Rectangle<int> area) {
    Display* display = XOpenDisplay(nullptr);
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.getX(), area.getY(), area.getWidth(),
                              area.getHeight(), AllPlanes, ZPixmap);
    std::set<unsigned long> colours;
    for (int y = 0; y < area.getHeight(); y += 2)
        for (int x = 0; x < area.getWidth(); x += 2)
            colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    XCloseDisplay(display);
    return int(colours.size());
}

void internWindowManagerAtoms() {
    static const char* const names[] = {
        "_NET_SUPPORTED",
        "_NET_WM_NAME",
        "_NET_WM_PID",
        "_NET_WM_PING",
        "_NET_WM_ICON",
        "_NET_WM_STATE",
        "_NET_WM_STATE_ABOVE",
        "_NET_WM_STATE_HIDDEN",
        "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_FULLSCREEN",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_WINDOW_TYPE_UTILITY",
        "_NET_WM_WINDOW_TYPE_COMBO",
        "_NET_WM_WINDOW_TYPE_DIALOG",
        "_NET_WM_WINDOW_TYPE_MENU",
        "_NET_WM_USER_TIME",
        "_NET_FRAME_EXTENTS",
        "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_ACTIVE_WINDOW",
        "_NET_WM_MOVERESIZE",
        "_NET_WORKAREA",
        "_MOTIF_WM_HINTS",
        "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
        "_XEMBED",
        "_XEMBED_INFO",
        "UTF8_STRING",
        "CLIPBOARD",
        "TARGETS",
        "XdndAware",
        "WM_STATE",
        "WM_PROTOCOLS",
        "WM_DELETE_WINDOW",
        "WM_TAKE_FOCUS",
        "_NET_WM_WINDOW_OPACITY",
        "_NET_WM_SYNC_REQUEST",
    };
    Display* display = XOpenDisplay(nullptr);
    // False creates an atom that does not exist yet. Atoms belong to the server and outlive this
    // connection, until the server resets.
    for (const char* name : names)
        XInternAtom(display, name, False);
    XCloseDisplay(display);
}

bool showsAnEditor(juce::Rectangle<int> area) {
    return support::waitUntil([&] {
        // JUCE paints only while its messages run, so without this the count could not rise.
        runMessages(20);
        return coloursShown(area) > 500;
    });
}

std::string at(juce::Point<int> p) {
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

} // namespace hosts
