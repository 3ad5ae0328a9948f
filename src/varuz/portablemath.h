#pragma once

// The systems' own single-precision exp, log and pow part in the last bit now and then, and the pitch
// shifter's decisions between bins turn one such bit into a different sound. A double result rounded to
// single precision is the correctly rounded one except where the double lies within its own last bit of a
// halfway point, so these give the same tables everywhere.

#include <cmath>

namespace varuz {

inline float portableExp(float x) {
    return static_cast<float>(std::exp(static_cast<double>(x)));
}

inline float portableLog(float x) {
    return static_cast<float>(std::log(static_cast<double>(x)));
}

inline float portableLog2(float x) {
    return static_cast<float>(std::log2(static_cast<double>(x)));
}

/// 10 to the power `db / 20`: the gain of a level in decibels.
inline float portableGainOfDb(float db) {
    return static_cast<float>(std::pow(10.0, static_cast<double>(db) / 20));
}

} // namespace varuz
