/*
 * Asks sysconf for the processors now online; its -1 on failure becomes 1.
 */
#include "zarvo/core/thread.h"

#include <unistd.h>

namespace zarvo {

int processorCount() {
    return std::max(1, int(sysconf(_SC_NPROCESSORS_ONLN)));
}

} // namespace zarvo
