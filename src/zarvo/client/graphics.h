#pragma once

#include "zarvo/client/host.h"

#include <array>

namespace zarvo {

/// The kind of parent window that the host gives.
enum class GraphicsBackend { platformDefault = 0, win32 = 1, cocoa = 2, x11 = 3 };

/// What the editor asks of its client, from any of its threads. See `IHostCommand`.
class IClient {
public:
    virtual bool requestResize(int width, int height) = 0;
    virtual bool notifyResized() = 0;
    virtual DAW getDAW() = 0;
    virtual PluginFormat getPluginFormat() = 0;
    virtual Hold hold() { return nullptr; }
    virtual bool runOnUIThread(const std::function<void()>& /*errand*/) { return false; }

protected:
    ~IClient() = default;
};

/// What a format client asks of the editor, on the host's UI thread. Sizes are in pixels.
class IGraphics {
public:
    virtual ~IGraphics() = default;

    /// Opens the window inside `parentWindow`; returns its system handle, or null when there can be none.
    virtual void* openUI(void* parentWindow, void* controlInfo, IClient* client, GraphicsBackend backend) = 0;
    /// Destroys the window, if there is one. The widgets stay for the next `openUI`.
    virtual void closeUI() = 0;

    virtual void getGUISize(int& width, int& height) = 0;
    /// The size being asked of the host while a resize request is under way, else the current one.
    virtual void getDesiredGUISize(int& width, int& height) = 0;

    virtual bool isResizeable() = 0;
    virtual bool isResizeableHorizontally() = 0;
    virtual bool isResizeableVertically() = 0;

    /// These two replace the given size.
    virtual void getMaxSmallerValidSize(int& width, int& height) = 0;
    virtual void getNearestValidSize(int& width, int& height) = 0;

    /// Follows a resize by the host. False when the window is closed or cannot follow.
    virtual bool nativeWindowResize(int width, int height) = 0;

    virtual bool isAspectRatioPreserved() = 0;
    /// Width, then height.
    virtual std::array<int, 2> getPreservedAspectRatio() = 0;
};

} // namespace zarvo
