#include "zarvo/core/widelanes.h"

#include <algorithm>
#include <atomic>

#include <cpuid.h>

namespace zarvo {
namespace {

constexpr auto notDetected = InstructionSet(-1);
constinit std::atomic<InstructionSet> chosen{notDetected};

bool systemSavesWideRegisters() {
    constexpr unsigned sseAndAvxState = 0b110;
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE))
        return false;
    asm volatile("xgetbv" : "=a"(a), "=d"(d) : "c"(0));
    return (a & sseAndAvxState) == sseAndAvxState;
}

// The compiler's own test would link a static constructor into the library.
InstructionSet detect() {
    unsigned a, b, c, d;
    const bool hasAvx2 = __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & bit_AVX2);
    return hasAvx2 && systemSavesWideRegisters() ? InstructionSet::avx2 : InstructionSet::sse2;
}

} // namespace

InstructionSet instructionSet() {
    if (chosen == notDetected)
        chosen = detect();
    return chosen;
}

void limitInstructionSet(InstructionSet limit) {
    chosen = std::min(limit, detect());
}

} // namespace zarvo
