#include "zarvo/core/browse.h"

#include "zarvo/core/launch_posix.h"

#include <cstdlib>

namespace zarvo {

// A user who names a browser of their own in BROWSER gets it; otherwise the system's opener picks one.
void browseNoGC(std::string_view url) {
    const char* browser = std::getenv("BROWSER");
    launchOpener(browser ? browser : "open", url);
}

} // namespace zarvo
