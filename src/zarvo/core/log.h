#pragma once

namespace zarvo {

/// Writes one line of at most 255 characters: to standard output, or on Windows to the debugger.
[[gnu::format(printf, 1, 2)]] void debugLogf(const char* format, ...);

/// Ends the process, and with it the host. Only for what cannot happen in a sound build on a sound
/// system: never for anything that a host, a user or a stored state can cause.
[[noreturn]] void fatalError(const char* what, const char* file = __builtin_FILE(),
                             int line = __builtin_LINE());

/// The platform's end of `debugLogf`.
void writeDiagnostic(const char* text);

} // namespace zarvo
