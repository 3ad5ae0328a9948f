#pragma once

#include <span>

namespace varuz {

/// Fills two windows of the same length whose product is a Hann window over their last `span` samples.
/// The analysis window has unit energy and, after `leadingZeros`, rises over the whole frame, which gives
/// the frequency resolution of a long window at the delay of a short one.
void makeAsymmetricWindows(std::span<float> analysis, std::span<float> synthesis, int span, int leadingZeros);

} // namespace varuz
