// Hosts load and unload a plug-in at every scan and every change of project.

#include "host/module.h"
#include "host/plugin.h"

#include <gtest/gtest.h>
#include <malloc.h>

namespace hosts {
namespace {

void loadPlayAndUnload() {
    const host::Module module(TARSIN_LIBRARY);
    host::Plugin plugin(module.factory());
    plugin.loadPreset("Heaven");
    plugin.start();
    plugin.render(host::Sound::noise(48000, 2, 1024));
    EXPECT_TRUE(host::SharedLibrary::isLoaded(TARSIN_LIBRARY));
}

double heapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

TEST(Bundle, UnloadsWithoutATrace) {
    // The allocator counts the freed blocks in its caches as used, so those are filled first. With the editor
    // and the X library in, that takes a hundred cycles or more; after it, a cycle leaves almost nothing.
    constexpr int warmUpCycles = 150, cycles = 50;
    for (int i = 0; i < warmUpCycles; ++i)
        loadPlayAndUnload();
    const double before = heapBytes();
    for (int i = 0; i < cycles; ++i)
        loadPlayAndUnload();
    EXPECT_LT((heapBytes() - before) / cycles, 256);
    EXPECT_FALSE(host::SharedLibrary::isLoaded(TARSIN_LIBRARY));
}

} // namespace
} // namespace hosts
