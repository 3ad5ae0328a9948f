/*
 * Pins the module found from this function's own address, so no later FreeLibrary can unload it.
 */
#include "zarvo/core/library.h"

#include <windows.h>

namespace zarvo {

void keepLibraryLoaded() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&keepLibraryLoaded), &module);
}

} // namespace zarvo
