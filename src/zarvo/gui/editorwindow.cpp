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
    const ScopedLock lock(mutex_);
    window = std::move(window_);
    client_ = nullptr;
    ordered_.reset();
    wanted_.reset(); // a courier on its way finds nothing more to ask
}

Size EditorWindow::desiredSize() {
    const ScopedLock lock(mutex_);
    return wanted_ ? wanted_->size : size();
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
    Wish wish{size, 0};
    {
        const ScopedLock lock(mutex_);
        if (!wanted_ && size == size_)
            return true;
        wanted_ = wish = {size, opening_};
        if (window_ && window_->runsOwnThreads()) {
            // The courier takes the newest wish when it comes back.
            if (!std::exchange(courierRuns_, true))
                sendCourier();
            return true;
        }
    }
    // The host may destroy the editor before it answers.
    const std::shared_ptr<EditorWindow> self = shared_from_this();
    const bool done = self->negotiate(wish);
    const ScopedLock lock(mutex_);
    if (wanted_ == wish)
        wanted_.reset();
    return done;
}

/// Under the lock, with the window open.
void EditorWindow::sendCourier() {
    auto courier = [self = shared_from_this()] { self->runCourier(); };
    if (client_ && client_->runOnUIThread(courier))
        return;
    // The thread runs this library's code after the host may have let go of the instance, and of the
    // library with it.
    keepLibraryLoaded();
    startDetachedThread(std::move(courier));
}

void EditorWindow::runCourier() {
    for (std::optional<Wish> wish = nextWish(std::nullopt); wish; wish = nextWish(wish))
        negotiate(*wish);
}

/// The newest wish once `settled` is done with; none ends the courier's round.
std::optional<EditorWindow::Wish> EditorWindow::nextWish(const std::optional<Wish>& settled) {
    const ScopedLock lock(mutex_);
    if (settled && wanted_ == settled)
        wanted_.reset();
    courierRuns_ = wanted_.has_value();
    return wanted_;
}

/// Asks the host for the size, and resizes the window unless the host sees to that.
bool EditorWindow::negotiate(const Wish& wish) {
    if (wish.size == size_)
        return true;
    const std::optional<Errand> errand = beginErrand(wish.opening);
    if (!errand)
        return false;
    if (!errand->client)
        return resize(wish.size);
    if (const Hook hook = beforeCallingHost.load())
        hook();
    const bool accepted = errand->client->requestResize(wish.size.width, wish.size.height);
    if (!isStillOpen(errand->opening))
        return false;

    if (accepted && errand->format == PluginFormat::vst3) // the host calls back with the size it settled on
        return true;
    return resize(wish.size) && (errand->format != PluginFormat::flStudio || errand->client->notifyResized());
}

/// None when the window it was wished for has closed.
std::optional<EditorWindow::Errand> EditorWindow::beginErrand(std::uint64_t opening) {
    const ScopedLock lock(mutex_);
    if (!window_ || opening_ != opening)
        return std::nullopt;
    if (!client_)
        return Errand{nullptr, PluginFormat::vst3, nullptr, opening};
    return Errand{client_, client_->getPluginFormat(), client_->hold(), opening};
}

/// A host may answer by closing the window, or by reopening it, and the new window is not the one asked for.
bool EditorWindow::isStillOpen(std::uint64_t opening) {
    const ScopedLock lock(mutex_);
    return window_ && opening_ == opening;
}

} // namespace zarvo
