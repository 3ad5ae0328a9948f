/*
 * Saves the thread's SSE and x87 control words, sets its own for the object's lifetime, then
 * restores them.
 */
#include "zarvo/core/fpcontrol.h"

#include <xmmintrin.h>

namespace zarvo {
namespace {

// Flush-to-zero and denormals-are-zero are on, all exceptions are masked, and rounding bits of 0
// mean nearest.
constexpr std::uint32_t sseFlushDenormalsMaskAll = 0x9FFF;
constexpr std::uint16_t fpuFullPrecisionMaskAll = 0x37F;

} // namespace

std::uint16_t getFPUControlState() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void setFPUControlState(std::uint16_t word) {
    // A pending exception would trap as soon as the new word unmasked it.
    asm volatile("fnclex\n\tfldcw %0" : : "m"(word));
}

std::uint32_t getSSEControlState() {
    return _mm_getcsr();
}

void setSSEControlState(std::uint32_t word) {
    _mm_setcsr(word);
}

FPControl::FPControl() : hostSSE_(getSSEControlState()), hostFPU_(getFPUControlState()) {
    setSSEControlState(sseFlushDenormalsMaskAll);
    setFPUControlState(fpuFullPrecisionMaskAll);
}

FPControl::~FPControl() {
    // The whole register returns, sticky flags included, so the host sees no SSE exceptions raised
    // in between.
    setSSEControlState(hostSSE_);
    setFPUControlState(hostFPU_);
}

} // namespace zarvo
