#pragma once

// Kernels on 32-byte lanes, written once and compiled for two instruction sets. Both give the same bits.

#include "zarvo/core/lanes.h"

namespace zarvo {

enum class InstructionSet { sse2, avx2 };

/// The best that this processor has, within the limit. Any thread.
InstructionSet instructionSet();

/// Lets the baseline be tested and measured on a newer processor. Holds for the whole process.
void limitInstructionSet(InstructionSet limit);

/// Whatever holds 32-byte lanes must ask for this: AVX2 code relies on it, yet `alignof` says 16.
inline constexpr std::size_t wideAlignment = 32;

template <class Kernel>
[[gnu::flatten]] void runWithSse2(Kernel kernel) {
    kernel();
}

template <class Kernel>
[[gnu::flatten, gnu::target("avx2")]] void runWithAvx2(Kernel kernel) {
    kernel();
}

/// Runs `kernel` as compiled for `instructionSet()`. The two sets pass lanes between functions
/// differently, so a function that it calls with lanes must be defined where it can be inlined.
template <class Kernel>
void runWide(Kernel kernel) {
    // Clang flattens one level only, and would garble the lanes in the calls that it leaves.
#ifndef __clang__
    if (instructionSet() == InstructionSet::avx2)
        return runWithAvx2(kernel);
#endif
    runWithSse2(kernel);
}

} // namespace zarvo
