/*
 * Hands the link to xdg-open through the shared POSIX launcher, ignoring its answer.
 */
#include "zarvo/core/browse.h"

#include "zarvo/core/launch_posix.h"

namespace zarvo {

void browseNoGC(std::string_view url) {
    launchOpener("xdg-open", url);
}

} // namespace zarvo
