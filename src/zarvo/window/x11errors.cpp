#include "zarvo/window/x11connection.h"

#include <X11/Xlibint.h> // last, and in this file alone: it defines `min` and `max` as macros

namespace zarvo {

// The error handler is one for the whole process: replacing it would take it from the host and from other
// plug-ins, and leave it dangling once this library is unloaded. These hooks belong to one connection, and
// run before the handler does.
void ignoreProtocolErrors(Display* display) {
    for (int code = 1; code <= LastExtensionError; ++code)
        XESetWireToError(display, code, [](Display*, XErrorEvent*, xError*) -> Bool { return False; });
}

} // namespace zarvo
