#include "zarvo/vst3/wakesignal.h"

// Only Linux hosts offer a run loop, and they watch descriptors; elsewhere a run loop's timer will do.

namespace zarvo::vst3 {

WakeSignal::WakeSignal() = default;
WakeSignal::~WakeSignal() = default;
void WakeSignal::raise() {}
void WakeSignal::clear() {}

} // namespace zarvo::vst3
