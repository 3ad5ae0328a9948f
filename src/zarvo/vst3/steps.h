#pragma once

#include "zarvo/core/math.h"

#include <algorithm>

namespace zarvo::vst3 {

/// VST3's rule for discrete values: 0 to `lastStep` each take an equal share of [0, 1].
inline int stepAt(double normalized, int lastStep) {
    return std::min(lastStep, int((lastStep + 1) * clamp01(normalized)));
}

} // namespace zarvo::vst3
