#pragma once

#include <cstdint>

namespace zarvo {

enum class WindowType : std::int32_t {
    rectangular,
    bartlett,
    hann,
    hamming,
    nuttall,
    blackmanNuttall,
    blackmanHarris,
    flatTop, ///< Not normalised: its peak is 4.636.
    kaiser,
};

/// Which ends of the window's period are among its samples.
enum class WindowAlignment : std::int32_t {
    left,      ///< The first sample is the start of the period.
    right,     ///< The last sample is the end of the period.
    symmetric, ///< Both.
};

struct WindowDesc {
    WindowType type = WindowType::rectangular;
    WindowAlignment alignment = WindowAlignment::left;
    float param = 0; ///< The Kaiser alpha; no other type reads it.
};

/// Sample `n` (0 <= n < size) of a window of `size` samples. Pure.
double evalWindow(WindowDesc desc, int n, int size);

} // namespace zarvo
