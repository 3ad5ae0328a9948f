/*
 * Loads a library with LoadLibraryA and frees it on destruction; a failed load throws with the
 * system's error number. isLoaded needs no release, because GetModuleHandleA adds no reference.
 */
#include "host/library.h"

#include <stdexcept>
#include <windows.h>

namespace host {

SharedLibrary::SharedLibrary(const std::string& path) : handle_(LoadLibraryA(path.c_str())) {
    if (!handle_)
        throw std::runtime_error(path + ": cannot be loaded, error " + std::to_string(GetLastError()));
}

SharedLibrary::~SharedLibrary() {
    FreeLibrary(static_cast<HMODULE>(handle_));
}

bool SharedLibrary::isLoaded(const std::string& path) {
    return GetModuleHandleA(path.c_str()) != nullptr;
}

void* SharedLibrary::address(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

} // namespace host
