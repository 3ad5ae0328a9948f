#pragma once

#include <ctime>

namespace support {

/// The processor time that the whole program spends while `work` runs.
template <class Work>
double cpuSeconds(Work work) {
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

} // namespace support
