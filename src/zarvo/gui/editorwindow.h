#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/core/thread.h"
#include "zarvo/gui/sizeconstraints.h"
#include "zarvo/window/window.h"

#include <atomic>
#include <optional>

namespace zarvo {

/// The editor's hold on its window, and its dealings with the host over the window's size.
///
/// A host may keep a resize request waiting for its UI thread, while that thread is closing the editor and
/// waits for the window's threads. So those threads never ask the host themselves: a courier thread does,
/// which holds no lock meanwhile and which only the destructor waits for without limit.
class EditorWindow {
public:
    explicit EditorWindow(Size size) : size_(size) {}

    /// The host's UI thread.
    void open(Owned<IWindow> window, IClient* client);
    void close();

    // Any thread.

    Size size() const { return size_; }

    /// The size being asked of the host at this moment, else the present one.
    Size desiredSize();

    /// Notes the size that the platform reports, and answers whether it is a new one.
    bool setSize(Size size) { return size_.exchange(size) != size; }

    /// Resizes the window without asking the host.
    bool resize(Size size);

    /// Asks the host for `size`, and resizes the window unless the host sees to that.
    bool requestResize(Size size);

private:
    void post(Size size);
    std::optional<Size> takePosted();
    bool negotiate(Size size);
    IClient* beginAsking(Size size);
    void endAsking();
    bool isAskingHost();

    std::atomic<Size> size_;

    UncheckedMutex mutex_; // never held while the host is called, nor while a window is destroyed
    Owned<IWindow> window_;
    IClient* client_ = nullptr;
    std::optional<Size> ordered_; ///< last given to the window, which may take a while to follow
    std::optional<Size> desired_; ///< with the host right now
    std::optional<Size> posted_;  ///< waiting for the courier
    bool courierRunning_ = false;
    Owned<Thread> courier_;
};

} // namespace zarvo
