#pragma once

namespace zarvo::vst3 {

/// A descriptor that a host's run loop can watch, and that any thread can make readable.
class WakeSignal {
public:
    WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;
    ~WakeSignal();

    /// Negative where the system has no such descriptor, or none could be made.
    int descriptor() const { return descriptor_; }

    /// Any thread. Makes the descriptor readable until `clear`.
    void raise();
    void clear();

private:
    int descriptor_ = -1;
};

} // namespace zarvo::vst3
