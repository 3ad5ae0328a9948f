/*
 * Checks that a library unloads normally, but stays once its keepMe has been called.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

bool isLoaded() {
    // RTLD_NOLOAD loads nothing, but a handle it returns counts as a reference and must be closed.
    void* handle = dlopen(PINNED_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(Library, StaysLoadedAfterItsLastCloseOnceItAskedTo) {
    void* handle = dlopen(PINNED_LIBRARY, RTLD_LAZY);
    ASSERT_NE(handle, nullptr) << dlerror();
    dlclose(handle);
    // Has to come before keepMe(), whose effect outlasts the handle.
    ASSERT_FALSE(isLoaded()) << "a library that did not ask goes at its last close";

    handle = dlopen(PINNED_LIBRARY, RTLD_LAZY);
    ASSERT_NE(handle, nullptr) << dlerror();
    const auto keepMe = reinterpret_cast<void (*)()>(dlsym(handle, "keepMe"));
    ASSERT_NE(keepMe, nullptr);
    keepMe();
    dlclose(handle);
    EXPECT_TRUE(isLoaded());
}

} // namespace
