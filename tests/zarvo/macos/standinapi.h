/*
 * Opens a framework under the folder that the loaders report, finds a function in it by name and
 * calls it with the type that standin.h declares. An open library is not loaded twice, so a test
 * sees the same state as the code it tests.
 */
#pragma once

// The stand-in frameworks' own entries, fetched from the very libraries that the loaders opened.

#include "standin/standin.h"
#include "zarvo/macos/loaders.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace standin {

inline void* framework(const char* name) {
    const std::string path =
        std::string(zarvo::macos::frameworksFolder()) + "/" + name + ".framework/" + name;
    // Each call adds a reference that is never given back, so the library and the addresses found
    // in it stay valid.
    void* handle = dlopen(path.c_str(), RTLD_NOW);
    if (!handle)
        std::abort();
    return handle;
}

template <class Function>
Function* entry(const char* framework, const char* name) {
    void* address = dlsym(standin::framework(framework), name);
    if (!address)
        std::abort();
    return reinterpret_cast<Function*>(address);
}

// The declaration serves only for its type, so a test need not link with the framework; a name the
// library lacks aborts at run time.
#define STANDIN(framework, name) (*::standin::entry<decltype(::name)>(framework, #name))
#define COCOA(name) STANDIN("Cocoa", name)
#define COREGRAPHICS(name) STANDIN("CoreGraphics", name)

} // namespace standin
