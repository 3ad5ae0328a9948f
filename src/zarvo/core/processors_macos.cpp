#include "zarvo/core/sysctl.h"
#include "zarvo/core/thread.h"

#include <cstdint>

namespace zarvo {

// Physical cores: the editor's workers are busy painting, and a core's second thread adds little to that.
int processorCount() {
    std::int32_t cores = 0;
    std::size_t size = sizeof cores;
    if (sysctlbyname("machdep.cpu.core_count", &cores, &size, nullptr, 0) != 0 || size != sizeof cores)
        return 1;
    return cores > 0 ? cores : 1;
}

} // namespace zarvo
