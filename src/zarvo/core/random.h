#pragma once

#include <cstdint>

namespace zarvo {

/// Differs from call to call; good for seeding decoration, not for secrets.
inline std::uint32_t nogc_unpredictableSeed() {
    return std::uint32_t(__builtin_ia32_rdtsc());
}

} // namespace zarvo
