#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/gui/sizeconstraints.h"
#include "zarvo/window/window.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

namespace zarvo {

/// The editor's hold on its window, and its dealings with the host over the window's size.
///
/// A host may keep a resize request waiting for its UI thread, while that thread closes the editor or
/// destroys it. So a window's own threads never ask the host themselves: a courier thread does, which holds
/// no lock meanwhile and which nothing waits for without limit. The courier shares this object, made with
/// `std::make_shared`, so the host's answer may come after the editor is gone; by then the window is closed,
/// and the answer leads nowhere.
class EditorWindow : public std::enable_shared_from_this<EditorWindow> {
public:
    explicit EditorWindow(Size size) : size_(size) {}

    /// The host's UI thread.
    void open(Owned<IWindow> window, IClient* client);

    /// Gives a request that is with the host a little time to come back, unless the host is closing from
    /// inside that very request.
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
    struct Asking {
        Size size;
        std::size_t thread;
    };

    void post(Size size);
    std::optional<Size> takePosted();
    bool negotiate(Size size);
    IClient* beginAsking(Size size);
    bool endAsking(IClient* client);
    bool isAskedFromAnotherThread();

    std::atomic<Size> size_;

    UncheckedMutex mutex_; // never held while the host is called, nor while a window is destroyed
    Owned<IWindow> window_;
    IClient* client_ = nullptr;    ///< null while closed, so that no request reaches the host or comes back
    std::optional<Size> ordered_;  ///< last given to the window, which may take a while to follow
    std::optional<Asking> asking_; ///< what is with the host right now, and who asks
    std::optional<Size> posted_;   ///< waiting for the courier
    bool courierRunning_ = false;
};

} // namespace zarvo
