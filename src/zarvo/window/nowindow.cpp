// For a platform that has no window of its own yet: the editor cannot open there, and the format client
// tells the host so, which shows its own controls instead.

#include "zarvo/window/window.h"

namespace zarvo {

Owned<IWindow> createWindow(GraphicsBackend, WindowUsage, void*, IWindowListener&, int, int) {
    return nullptr;
}

} // namespace zarvo
