#include "plugin.h"

#include <cmath>

// A host's project may hold anything in the plug-in's place. Whatever it holds is refused without a change,
// or taken and then saved again byte for byte; and the instance plays on, with finite output, either way.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    host::Plugin& plugin = fuzz::plugin();
    const host::State before = plugin.state();
    if (!plugin.setState({data, data + size})) {
        if (plugin.state() != before)
            __builtin_trap();
    } else {
        const host::State saved = plugin.state();
        if (!plugin.setState(saved) || plugin.state() != saved)
            __builtin_trap();
    }

    static float left[64], right[64];
    std::fill_n(left, 64, 0.5f);
    std::fill_n(right, 64, -0.25f);
    float* channels[] = {left, right};
    plugin.process(channels, channels, 64);
    for (const float* channel : channels)
        for (int i = 0; i < 64; ++i)
            if (!std::isfinite(channel[i]))
                __builtin_trap();
    return 0;
}
