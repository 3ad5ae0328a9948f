#pragma once

#include "host/plugin.h"

#include <memory>
#include <string>

namespace host {

/// A plug-in's editor in a top-level window of the host's own, on DISPLAY, as a host shows it.
/// One thread builds it, runs it and destroys it; the plug-in's audio may run meanwhile on another.
/// Like Linux hosts, its frame offers the plug-in a run loop on that thread, unless told not to.
class EditorWindow {
public:
    /// Opens the window with the view inside. Throws when there is no display or no editor.
    EditorWindow(Plugin& plugin, const std::string& title, bool offersRunLoop = true);
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;
    /// Takes the view out and closes the window.
    ~EditorWindow();

    /// Answers the window's events, and the plug-in's handlers on the run loop, until the user closes it.
    void runUntilClosed();
    /// Answers the events and the handlers that are due, without waiting. False once the window is closed.
    bool handleEvents();

    /// Gives the window another size, as a user dragging its corner does; the editor hears of it with the
    /// next events.
    void resize(int width, int height);
    /// Drags the mouse across the editor with `button` held, from one point of the view to another.
    void drag(int button, int fromX, int fromY, int toX, int toY, int steps);

private:
    struct System;
    std::unique_ptr<System> system_;
};

} // namespace host
