#pragma once

#include <cstdint>

namespace zarvo {

/// The x87 control word.
std::uint16_t getFPUControlState();
void setFPUControlState(std::uint16_t word);

/// The SSE control and status register.
std::uint32_t getSSEControlState();
void setSSEControlState(std::uint32_t word);

/// Put one at the top of a call from the host. While it lives, this thread flushes denormals to zero,
/// rounds to nearest and traps nothing; afterwards the host has its own settings back.
class [[nodiscard]] FPControl {
public:
    FPControl();
    FPControl(const FPControl&) = delete;
    FPControl& operator=(const FPControl&) = delete;
    ~FPControl();

private:
    std::uint32_t hostSSE_;
    std::uint16_t hostFPU_;
};

} // namespace zarvo
