#include "zarvo/core/launch_posix.h"

#include <cerrno>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zarvo {

void launchOpener(const char* program, std::string_view url) {
    if (url.empty())
        return;
    std::string name(program), link(url);
    char* const arguments[] = {name.data(), link.data(), nullptr};

    // The opener is a grandchild, so the host is left with no child to reap.
    const pid_t child = fork();
    if (child == 0) {
        if (fork() == 0)
            execvp(program, arguments);
        _exit(0);
    }
    while (child > 0 && waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

} // namespace zarvo
