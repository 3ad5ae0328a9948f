#include "zarvo/gui/editorwindow.h"

#include "zarvo/core/library.h"
#include "zarvo/core/thread.h"

#include <utility>

namespace zarvo {

void EditorWindow::open(Owned<IWindow> window, IClient* client) {
    const ScopedLock lock(mutex_);
    window_ = std::move(window);
    client_ = window_ ? client : nullptr;
    ++opening_;
}

void EditorWindow::close() {
    Owned<IWindow> window;
    {
        const ScopedLock lock(mutex_);
        window = std::move(window_);
        client_ = nullptr;
        ordered_.reset();
        // A request still with the host comes back into this library's code, which a host that unloads
        // the library meanwhile would have taken away.
        if (std::exchange(wanted_, std::nullopt) && window && window->runsOwnThreads())
            keepLibraryLoaded();
    }
}

Size EditorWindow::desiredSize() {
    const ScopedLock lock(mutex_);
    return wanted_.value_or(size());
}

bool EditorWindow::resize(Size size) {
    const ScopedLock lock(mutex_);
    if (size == size_ && size == ordered_.value_or(size))
        return true;
    if (!window_ || !window_->requestResize(size.width, size.height, false))
        return false;
    ordered_ = size;
    return true;
}

bool EditorWindow::requestResize(Size size) {
    {
        const ScopedLock lock(mutex_);
        const bool courierRuns = wanted_.has_value();
        if (!courierRuns && size == size_)
            return true;
        if (window_ && window_->runsOwnThreads()) {
            wanted_ = size; // a courier on its way takes the newest size when it comes back
            if (!courierRuns)
                startDetachedThread([self = shared_from_this(), size, opening = opening_] {
                    self->runCourier(size, opening);
                });
            return true;
        }
        wanted_ = size;
    }
    // The host may destroy the editor before it answers.
    const std::shared_ptr<EditorWindow> self = shared_from_this();
    const bool done = self->negotiate(size);
    const ScopedLock lock(mutex_);
    if (wanted_ == size)
        wanted_.reset();
    return done;
}

void EditorWindow::runCourier(Size size, std::uint64_t opening) {
    for (;;) {
        negotiate(size);
        const ScopedLock lock(mutex_);
        if (opening_ != opening) // what is wanted now is a reopened window's, and its own courier's
            return;
        if (!wanted_ || wanted_ == size) {
            wanted_.reset();
            return;
        }
        size = *wanted_;
    }
}

/// Asks the host for `size`, and resizes the window unless the host sees to that.
bool EditorWindow::negotiate(Size size) {
    if (size == size_)
        return true;
    const std::optional<Errand> errand = beginErrand();
    if (!errand)
        return resize(size);
    const bool accepted = errand->client->requestResize(size.width, size.height);
    if (!isStillOpenFor(*errand)) // the client may have gone with the editor
        return false;

    if (accepted && errand->format == PluginFormat::vst3) // the host calls back with the size it settled on
        return true;
    return resize(size) && (errand->format != PluginFormat::flStudio || errand->client->notifyResized());
}

/// None when there is no host to ask.
std::optional<EditorWindow::Errand> EditorWindow::beginErrand() {
    const ScopedLock lock(mutex_);
    if (!client_)
        return std::nullopt;
    return Errand{client_, client_->getPluginFormat()};
}

/// A host may answer by reopening the window for the same client, which then takes the answer.
bool EditorWindow::isStillOpenFor(const Errand& errand) {
    const ScopedLock lock(mutex_);
    return client_ == errand.client;
}

} // namespace zarvo
