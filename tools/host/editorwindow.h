#pragma once

#include "host/plugin.h"

#include <memory>
#include <string>

namespace host {

/// A plug-in's editor in a top-level window of the host's own, on DISPLAY, as a host shows it.
/// One thread builds it, runs it and destroys it; the plug-in's audio may run meanwhile on another.
class EditorWindow {
public:
    /// Opens the window with the view inside. Throws when there is no display or no editor.
    EditorWindow(Plugin& plugin, const std::string& title);
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;
    /// Takes the view out and closes the window.
    ~EditorWindow();

    /// Answers the window's events until the user closes it.
    void runUntilClosed();

private:
    struct System;
    std::unique_ptr<System> system_;
};

} // namespace host
