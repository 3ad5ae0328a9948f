/*
 * Runs an Xvfb process for a test and plays the host's window on it through Xlib. The server's
 * constructor waits on a pipe for the display number and then sets DISPLAY, which ParentWindow
 * reads when it opens its connection, so the server has to be made first. The window's changes end
 * in XSync, so the server has handled them by the time the call returns.
 */
#include "support/xserver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

using namespace zarvo;

namespace support {
namespace {

// Reads byte by byte up to a newline, the end of the pipe or an error. A server that exits without
// a word thus gives an empty string.
std::string readLine(int descriptor) {
    std::string line;
    for (char c; read(descriptor, &c, 1) == 1 && c != '\n';)
        line += c;
    return line;
}

/// The server writes its display number to `readyPipe` once it takes connections.
pid_t startXvfb(int readyPipe, const std::string& screen) {
    // Made before the fork, so that the child has no memory to allocate between fork and exec.
    const std::string descriptor = std::to_string(readyPipe);
    const pid_t process = fork();
    if (process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); // a test that crashes leaves no server behind
        // The pipe is close-on-exec; clearing that on the write end lets Xvfb inherit it, while
        // the read end still closes.
        fcntl(readyPipe, F_SETFD, 0);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO); // it complains of every number that is taken
        execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen.c_str(), "-noreset",
               "-nolisten", "tcp", "-extension", "GLX", nullptr);
        _exit(EXIT_FAILURE);
    }
    return process;
}

Box areaOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return Box::rectangle(attributes.x, attributes.y, attributes.width, attributes.height);
}

} // namespace

XServer::XServer(int width, int height) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("Cannot make a pipe");
    process_ = startXvfb(ends[1], std::to_string(width) + "x" + std::to_string(height) + "x24");
    // With this copy left open, readLine would never see the end of the pipe if the server died,
    // and would hang.
    close(ends[1]);
    const std::string number = readLine(ends[0]);
    close(ends[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");

    // Copied into a string, since the setenv below may invalidate what getenv returned.
    if (const char* former = std::getenv("DISPLAY"))
        formerDisplay_ = former;
    setenv("DISPLAY", (":" + number).c_str(), true);
}

XServer::~XServer() {
    if (formerDisplay_)
        setenv("DISPLAY", formerDisplay_->c_str(), true);
    else
        unsetenv("DISPLAY");
    kill(process_, SIGTERM);
    // Reaps the child, so no zombie is left and the server is gone on return.
    waitpid(process_, nullptr, 0);
}

void XServer::xdotool(const std::string& arguments) const {
    if (std::system(("xdotool " + arguments).c_str()) != 0)
        throw std::runtime_error("xdotool failed: " + arguments);
}

ParentWindow::ParentWindow(Box area) : display_(XOpenDisplay(nullptr)) {
    if (!display_)
        throw std::runtime_error("Cannot open the display");
    window_ = XCreateSimpleWindow(display_, XDefaultRootWindow(display_), area.x1, area.y1, area.width(),
                                  area.height(), 0, 0, 0);
    XMapRaised(display_, window_);
    XSync(display_, False);
}

ParentWindow::~ParentWindow() {
    XCloseDisplay(display_);
}

void ParentWindow::resize(int width, int height) {
    XResizeWindow(display_, window_, width, height);
    XSync(display_, False);
}

void ParentWindow::destroy() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
}

Box ParentWindow::childArea() const {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display_, window_, &root, &parent, &children, &count);
    const Box area = count ? areaOf(display_, children[0]) : Box{};
    XFree(children);
    return area;
}

OwnedImage<RGBA> ParentWindow::screenshot() const {
    const Box area = areaOf(display_, window_);
    return grab({0, 0, area.width(), area.height()});
}

OwnedImage<RGBA> ParentWindow::grab(Box area) const {
    XImage* image =
        XGetImage(display_, window_, area.x1, area.y1, area.width(), area.height(), AllPlanes, ZPixmap);
    OwnedImage<RGBA> picture(area.width(), area.height());
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The screen is 24 bits deep with red on top: 0xC8D1F3 becomes 200, 209, 243.
            const unsigned long rgb = XGetPixel(image, x, y);
            picture(x, y) = {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 255};
        }
    XDestroyImage(image);
    return picture;
}

} // namespace support
