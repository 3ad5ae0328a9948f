#pragma once

#include "zarvo/core/memory.h"

namespace zarvo::macos {

/// A system library opened at run time, whose entry points a derived class copies into its globals.
/// A library or an entry that is missing ends the process: there is nothing to do without it.
class SharedLibLoader {
public:
    explicit SharedLibLoader(const char* path) : libraryPath_(path) {}
    virtual ~SharedLibLoader() = default;

    /// Opens the library once and fetches its entries. Main thread only.
    void load();

    /// Fills the globals with `entry`.
    virtual void loadSymbols() = 0;

protected:
    /// The entry `name` of the opened library.
    void* entry(const char* name) const;

private:
    const char* libraryPath_;
    const char* loadedPath_ = nullptr;
    void* handle_ = nullptr;
};

/// Makes and loads `global`'s loader the first time it is asked for; it lives until the process ends.
/// Main thread only.
template <class Loader>
void acquire(Loader*& global) {
    if (global)
        return;
    global = mallocNew<Loader>().release();
    global->load();
}

} // namespace zarvo::macos
