#pragma once

namespace zarvo {

/// Rounds to single precision and widens again. Many of these roundings are part of the sound, and
/// GCC's vectoriser can fold a plain pair of casts away; it cannot see through the empty statement.
inline double roundToFloat(double value) {
    auto rounded = static_cast<float>(value);
    asm("" : "+x"(rounded));
    return rounded;
}

} // namespace zarvo
