#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/gui/sizeconstraints.h"
#include "zarvo/window/window.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace zarvo {

/// The editor's hold on its window, and its dealings with the host over the window's size.
///
/// A host may keep a resize request waiting for its UI thread while that thread closes or destroys the
/// editor. So a window that runs threads of its own never asks the host from them: a courier does, which
/// holds no lock meanwhile and which nothing waits for. Where the host has the editor's calls made on its
/// UI thread, the courier is an errand run there; elsewhere it is a thread of its own, which holds the
/// instance for as long as it calls. Either way it shares this object (made with `std::make_shared`), so
/// the host may answer after the editor is gone: the window it asked for has closed by then, and the answer
/// goes no further.
class EditorWindow : public std::enable_shared_from_this<EditorWindow> {
public:
    explicit EditorWindow(Size size) : size_(size) {}

    /// The host's UI thread.
    void open(Owned<IWindow> window, IClient* client);
    /// Lets go of the window at once, even from inside the host's answer to a request.
    void close();

    // Any thread.

    Size size() const { return size_; }

    /// The size asked for and not settled yet, else the present one.
    Size desiredSize();

    /// Notes the size that the platform reports, and answers whether it is a new one.
    bool setSize(Size size) { return size_.exchange(size) != size; }

    /// Resizes the window without asking the host.
    bool resize(Size size);

    /// Asks the host for `size`, and resizes the window unless the host sees to that.
    bool requestResize(Size size);

    /// For the tests: called by a courier after it has taken what it needs and before it calls the host,
    /// where a pre-emption would leave the host time to close the editor and let go of the instance.
    using Hook = void (*)();
    static inline constinit std::atomic<Hook> beforeCallingHost{nullptr};

private:
    /// A size asked for, for one opening of the window.
    struct Wish {
        Size size;
        std::uint64_t opening;
        bool operator==(const Wish&) const = default;
    };

    /// What a request needs of the window it was made for, taken before the host is called. The hold keeps
    /// the client for as long as the errand lasts.
    struct Errand {
        IClient* client = nullptr; ///< null when the window was opened without a host to ask
        PluginFormat format = PluginFormat::vst3;
        Hold hold;
        std::uint64_t opening = 0;
    };

    void sendCourier();
    void runCourier();
    std::optional<Wish> nextWish(const std::optional<Wish>& settled);
    bool negotiate(const Wish& wish);
    std::optional<Errand> beginErrand(std::uint64_t opening);
    bool isStillOpen(std::uint64_t opening);

    std::atomic<Size> size_;

    UncheckedMutex mutex_; // never held while the host is called, nor while a window is destroyed
    Owned<IWindow> window_;
    IClient* client_ = nullptr;   ///< null while closed
    std::uint64_t opening_ = 0;   ///< counts the openings: an answer is for the window it was asked for
    std::optional<Size> ordered_; ///< last given to the window, which may take a while to follow
    std::optional<Wish> wanted_;  ///< asked for and not settled yet
    bool courierRuns_ = false;    ///< one at a time, whichever opening it was sent for
};

} // namespace zarvo
