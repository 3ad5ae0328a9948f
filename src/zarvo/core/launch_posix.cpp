#include "zarvo/core/launch_posix.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zarvo {
namespace {

// Between fork and exec only calls that are safe in a forked copy of a threaded host: no allocation, no
// locks, and `_exit`, so that none of the host's exit handlers or buffered output runs in the copy.
void reportFailure(int failurePipe) {
    const int error = errno;
    while (write(failurePipe, &error, sizeof error) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void runOpener(const char* program, char* const arguments[], int failurePipe) {
    const pid_t opener = fork();
    if (opener == 0) {
        execvp(program, arguments);
        reportFailure(failurePipe);
        _exit(127);
    }
    if (opener < 0)
        reportFailure(failurePipe);
    _exit(0);
}

/// A pipe that an exec closes. (macOS has no pipe2.)
bool makeFailurePipe(int ends[2]) {
    if (pipe(ends) != 0)
        return false;
    for (int i = 0; i < 2; ++i)
        fcntl(ends[i], F_SETFD, FD_CLOEXEC);
    return true;
}

/// Whether the opener reported a failed exec before the pipe closed, as a successful exec closes it.
bool execFailed(int failurePipe) {
    int error = 0;
    ssize_t got;
    while ((got = read(failurePipe, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    return got > 0;
}

} // namespace

bool launchOpener(const char* program, std::string_view url) {
    if (url.empty())
        return false;
    std::string name(program), link(url);
    char* const arguments[] = {name.data(), link.data(), nullptr};
    int failurePipe[2];
    if (!makeFailurePipe(failurePipe))
        return false;

    // The opener is a grandchild, so the host is left with no child to reap.
    const pid_t child = fork();
    if (child == 0) {
        close(failurePipe[0]);
        runOpener(program, arguments, failurePipe[1]);
    }
    close(failurePipe[1]);
    while (child > 0 && waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    const bool started = child > 0 && !execFailed(failurePipe[0]);
    close(failurePipe[0]);
    return started;
}

} // namespace zarvo
