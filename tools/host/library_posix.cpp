/*
 * Loads a library with dlopen, its symbols resolved at once and kept local. isLoaded asks with
 * RTLD_NOLOAD, which loads nothing but adds a reference when it succeeds, hence the dlclose.
 */
#include "host/library.h"

#include <dlfcn.h>
#include <stdexcept>

namespace host {

SharedLibrary::SharedLibrary(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_)
        throw std::runtime_error(dlerror());
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

bool SharedLibrary::isLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

void* SharedLibrary::address(const char* name) const {
    return dlsym(handle_, name);
}

} // namespace host
