// X errors in a process with a host and several plug-in libraries, each with its own copy of the window code.

#include "support/xserver.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

using support::ParentWindow;

/// A library with its editor open. Destruction closes the editor and unloads the library.
class Plugin {
public:
    Plugin(const char* path, const ParentWindow& parent) : path_(path), library_(dlopen(path, RTLD_NOW)) {
        editor_ = reinterpret_cast<void* (*)(void*)>(dlsym(library_, "openEditor"))(parent.handle());
        EXPECT_NE(editor_, nullptr);
    }
    ~Plugin() {
        reinterpret_cast<void (*)(void*)>(dlsym(library_, "closeEditor"))(editor_);
        dlclose(library_);
        EXPECT_EQ(dlopen(path_, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }

private:
    const char* path_;
    void* library_;
    void* editor_;
};

int hostErrors = 0;

int countHostError(Display*, XErrorEvent*) {
    return ++hostErrors;
}

TEST(X11Errors, TheHostsHandlerHearsOfItsOwnErrorsAndOfNoOthers) {
    const support::XServer server(200, 200);
    ParentWindow parent({0, 0, 100, 100});
    hostErrors = 0;
    const XErrorHandler former = XSetErrorHandler(countHostError);
    const auto hostErrs = [&] { parent.resize(50, 50); };

    std::optional<Plugin> first(std::in_place, FIRST_LIBRARY, parent);
    std::optional<Plugin> second(std::in_place, SECOND_LIBRARY, parent);
    parent.destroy();
    hostErrs();
    first.reset(); // not the reverse order of loading, which a chain of handlers would need
    hostErrs();
    second.reset();
    hostErrs();

    EXPECT_EQ(hostErrors, 3);
    EXPECT_EQ(XSetErrorHandler(former), countHostError);
}

} // namespace
