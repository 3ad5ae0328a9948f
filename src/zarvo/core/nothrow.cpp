// Linked into each plug-in library, never into zarvo_core.
//
// The standard library's allocator of exceptions takes an emergency pool from the heap as soon as it is
// loaded and never gives it back, so every scan by a host would leak. A plug-in catches nothing, and with
// these definitions in its place the linker leaves that allocator out.

#include "zarvo/core/log.h"

#include <cstddef>

extern "C" {

void* __cxa_allocate_exception(std::size_t) noexcept {
    zarvo::fatalError("the standard library gave up, most likely for want of memory");
}

void* __cxa_allocate_dependent_exception() noexcept {
    return __cxa_allocate_exception(0);
}

void __cxa_free_exception(void*) noexcept {}
void __cxa_free_dependent_exception(void*) noexcept {}
}
