#include "zarvo/core/library.h"

#include <dlfcn.h>

namespace zarvo {

void keepLibraryLoaded() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<const void*>(&keepLibraryLoaded), &info) || !info.dli_fname)
        return;
    // Opening it again, never to be closed, is what keeps it; a program that holds this code is not a
    // library, and the opening finds nothing new.
    dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace zarvo
