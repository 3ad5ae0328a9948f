/*
 * Hands diagnostic text to an attached debugger through the Windows API.
 */
#include "zarvo/core/log.h"

#include <windows.h>

namespace zarvo {

void writeDiagnostic(const char* text) {
    OutputDebugStringA(text);
}

} // namespace zarvo
