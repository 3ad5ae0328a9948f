/*
 * Refuses the editor on Windows: the constructor throws, so no window object ever exists and the
 * other methods are there only to be linked.
 */
#include "host/editorwindow.h"

#include <stdexcept>

namespace host {

struct EditorWindow::System {};

EditorWindow::EditorWindow(Plugin&, const std::string&, bool) {
    throw std::runtime_error("the developer's host opens the editor on Linux only");
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::runUntilClosed() {}
bool EditorWindow::handleEvents() {
    return false;
}
void EditorWindow::resize(int, int) {}
void EditorWindow::drag(int, int, int, int, int, int) {}

} // namespace host
