#pragma once

// What the library's exports do. Each runs on the host's thread, under the floating-point guard.

#include "zarvo/aax/sdk.h"

namespace zarvo::aax {

/// Makes the process-wide handle on the host's services, or, given null, drops it.
void AAXStartup(IACFUnknown* host);
void AAXShutdown();
/// Whether a handle on the host's services exists.
bool hasHostServices();

/// Describes the effect to the host and asks its collection for the plug-in definition. `*definition` is
/// left alone when the description fails.
AAX_Result AAXRegisterPlugin(IACFUnknown* host, IACFUnknown** definition);

/// The SDK version that the library declares.
inline constexpr std::uint64_t sdkVersion = 0x0000020300BF7318;

} // namespace zarvo::aax
