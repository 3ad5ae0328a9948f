// Hosts load and unload a plug-in at every scan and every change of project.

#include "host/module.h"
#include "host/plugin.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <windows.h>

namespace hosts {
namespace {

double loudestSample(const host::Sound& sound) {
    double peak = 0;
    for (const auto& channel : sound.channels)
        for (const float sample : channel)
            peak = std::max(peak, std::isfinite(sample) ? double(std::abs(sample)) : INFINITY);
    return peak;
}

void loadPlayAndUnload() {
    const host::Module module(TARSIN_LIBRARY);
    host::Plugin plugin(module.factory());
    plugin.loadPreset("Heaven");
    plugin.start();
    const double peak = loudestSample(plugin.render(host::Sound::noise(48000, 2, 4800)));
    EXPECT_GT(peak, 1e-3);
    EXPECT_LT(peak, 4);
    EXPECT_TRUE(host::SharedLibrary::isLoaded(TARSIN_LIBRARY));
}

// The bytes in use on every heap of the process, the C run time's among them.
double heapBytes() {
    HANDLE heaps[64];
    const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
    double bytes = 0;
    for (DWORD i = 0; i < count; ++i) {
        PROCESS_HEAP_ENTRY entry{};
        HeapLock(heaps[i]);
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                bytes += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return bytes;
}

TEST(Bundle, UnloadsWithoutATrace) {
    // The heaps keep some of what is freed for reuse, so they are given a few rounds to reach their size.
    constexpr int cycles = 20;
    for (int i = 0; i < cycles; ++i)
        loadPlayAndUnload();
    const double before = heapBytes();
    for (int i = 0; i < cycles; ++i)
        loadPlayAndUnload();
    EXPECT_LT((heapBytes() - before) / cycles, 256);
    EXPECT_FALSE(host::SharedLibrary::isLoaded(TARSIN_LIBRARY));
}

} // namespace
} // namespace hosts
