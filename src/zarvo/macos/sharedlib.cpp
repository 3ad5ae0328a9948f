/*
 * Opens a system library and looks up its entries, in that order, because `entry` needs the
 * handle.
 */
#include "zarvo/macos/sharedlib.h"

#include "zarvo/core/log.h"

#include <dlfcn.h>

namespace zarvo::macos {

void SharedLibLoader::load() {
    if (!handle_) {
        loadedPath_ = libraryPath_;
        handle_ = dlopen(loadedPath_, RTLD_NOW);
        if (!handle_)
            fatalError(dlerror());
    }
    // Runs on each call, so a repeated load fetches the entries again from the same handle.
    loadSymbols();
}

void* SharedLibLoader::entry(const char* name) const {
    void* address = dlsym(handle_, name);
    if (!address) {
        debugLogf("%s has no %s", loadedPath_, name);
        fatalError("A system framework lacks an entry");
    }
    return address;
}

} // namespace zarvo::macos
