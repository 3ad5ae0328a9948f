/*
 * Compile-time constants that the drawing code uses directly in fills, hazes and gradients or
 * blends with mix.
 */
#pragma once

// The colours of the layout script, and the materials that go with them.

#include "artwork/drawing/sheet.h"

namespace artwork::palette {

inline constexpr Colour black{0, 0, 0};
// Slightly below full brightness in each channel, unlike black, which is exactly 0.
inline constexpr Colour white{239, 238, 241};
inline constexpr Colour violetLighter{186, 125, 234};
inline constexpr Colour violetLight{157, 43, 233};
inline constexpr Colour violetDark{115, 41, 162};
inline constexpr Colour violetDarker{61, 9, 81};
inline constexpr Colour blueSat{58, 58, 133};
inline constexpr Colour blueLight{200, 209, 243};
inline constexpr Colour blue{101, 102, 142};
inline constexpr Colour blueDark{49, 44, 85};
inline constexpr Colour blueDarker{27, 19, 62};
inline constexpr Colour blueDarkest{13, 10, 30};

inline constexpr Material satin{125, 52, 126};
// The two ends that spinMetal mixes between: sheen 0 gives this material, sheen 1 gives
// brightMetal.
inline constexpr Material dullMetal{110, 90, 150};
inline constexpr Material brightMetal{110, 255, 200};

} // namespace artwork::palette
