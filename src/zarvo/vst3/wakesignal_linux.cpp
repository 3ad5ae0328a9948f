#include "zarvo/vst3/wakesignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace zarvo::vst3 {

WakeSignal::WakeSignal() : descriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

WakeSignal::~WakeSignal() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

void WakeSignal::raise() {
    if (descriptor_ >= 0)
        eventfd_write(descriptor_, 1);
}

void WakeSignal::clear() {
    eventfd_t raised = 0;
    if (descriptor_ >= 0)
        eventfd_read(descriptor_, &raised);
}

} // namespace zarvo::vst3
