// `scripts/run --editor`: the developer's host shows the editor in a window of its own while a sound plays.

#include "host/sound.h"
#include "host/soundfile.h"
#include "support/waiting.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace hosts {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// The host as a process of its own, its output on a pipe.
class Player {
public:
    explicit Player(const std::string& soundPath) {
        int ends[2];
        if (pipe(ends) != 0)
            throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        const char* arguments[] = {TARSIN_PLAY, TARSIN_LIBRARY, "--editor", soundPath.c_str(), nullptr};
        const int failure =
            posix_spawn(&process_, TARSIN_PLAY, &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        output_ = ends[0];
        if (failure)
            throw std::runtime_error("cannot start the host");
    }
    ~Player() {
        if (process_)
            kill(process_, SIGKILL), waitpid(process_, nullptr, 0);
        close(output_);
    }

    /// Its exit status, once it has ended of itself within `limit`; -1 if it has not.
    int wait(std::chrono::seconds limit) {
        int status = 0;
        if (!support::waitUntil([&] { return waitpid(process_, &status, WNOHANG) == process_; }, limit))
            return -1;
        process_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output() const {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(output_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        return text;
    }

private:
    pid_t process_ = 0;
    int output_ = -1;
};

/// The top-level window of that name, with a window embedded in it; 0 while there is none.
Window findHostWindow(Display* display, const char* name) {
    Window root, parent, *children = nullptr, found = 0;
    unsigned count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        Window* inner = nullptr;
        unsigned innerCount = 0;
        if (XFetchName(display, children[i], &title) && std::string(title) == name &&
            XQueryTree(display, children[i], &root, &parent, &inner, &innerCount) && innerCount > 0)
            found = children[i];
        XFree(title);
        XFree(inner);
    }
    XFree(children);
    return found;
}

XWindowAttributes attributesOf(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return attributes;
}

/// A blank or black window shows one or two colours, the editor thousands.
int coloursShown(Display* display, Window window) {
    const XWindowAttributes area = attributesOf(display, window);
    XImage* image = XGetImage(display, window, 0, 0, area.width, area.height, AllPlanes, ZPixmap);
    std::set<unsigned long> colours;
    for (int y = 0; y < area.height; y += 2)
        for (int x = 0; x < area.width; x += 2)
            colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    return int(colours.size());
}

/// What a window manager sends when the user clicks the close button.
void askToClose(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(RunEditor, ShowsTheEditorWhileTheSoundLoopsInRealTimeUntilTheWindowIsClosed) {
    support::XServer server;
    // Far shorter than the wait below, so that it must play in a loop.
    const std::string soundPath = std::filesystem::temp_directory_path() / "run_editor_test.wav";
    host::writeSound(soundPath, host::Sound::noise(48000, 2, 9600));

    const Clock::time_point started = Clock::now();
    Player player(soundPath);
    Display* display = XOpenDisplay(nullptr);
    Window window = 0;
    ASSERT_TRUE(support::waitUntil([&] { return (window = findHostWindow(display, "Tarsin")) != 0; }));
    const XWindowAttributes area = attributesOf(display, window);
    EXPECT_EQ(area.width, 882);
    EXPECT_EQ(area.height, 585);
    EXPECT_TRUE(support::waitUntil([&] { return coloursShown(display, window) > 1000; }));

    std::this_thread::sleep_for(1500ms);
    askToClose(display, window);
    EXPECT_EQ(player.wait(std::chrono::seconds(30)), 0);
    const double elapsed = secondsSince(started);
    XCloseDisplay(display);
    std::filesystem::remove(soundPath);

    double played = 0;
    const std::string said = player.output();
    ASSERT_EQ(std::sscanf(said.c_str(), "Preset: %*[^\n]\nPlayed %lf s", &played), 1) << said;
    // It played all the while the window was open, and no faster than a sound card would take it.
    EXPECT_GE(played, 1.2);
    EXPECT_LE(played, elapsed + 0.1);
}

} // namespace
} // namespace hosts
