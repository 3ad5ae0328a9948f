#include "zarvo/gui/editorwindow.h"

#include "zarvo/core/thread.h"

#include <utility>

namespace zarvo {
namespace {

using namespace std::chrono_literals;

// Ample for a host that is merely busy with a request; one that takes longer is waiting for the closing.
constexpr auto patienceWithHost = 500ms;
constexpr auto pollInterval = 5ms;

} // namespace

void EditorWindow::open(Owned<IWindow> window, IClient* client) {
    const ScopedLock lock(mutex_);
    window_ = std::move(window);
    client_ = window_ ? client : nullptr;
}

void EditorWindow::close() {
    Owned<IWindow> window;
    {
        const ScopedLock lock(mutex_);
        window = std::move(window_);
        client_ = nullptr;
        ordered_ = posted_ = std::nullopt;
    }
    if (!window)
        return;
    window.reset();
    for (auto waited = 0ms; waited < patienceWithHost && isAskedFromAnotherThread(); waited += pollInterval)
        sleepFor(pollInterval);
}

Size EditorWindow::desiredSize() {
    const ScopedLock lock(mutex_);
    return asking_ ? asking_->size : size();
}

bool EditorWindow::isAskedFromAnotherThread() {
    const ScopedLock lock(mutex_);
    return asking_ && asking_->thread != currentThreadId();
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
        if (window_ && window_->runsOwnThreads()) {
            post(size);
            return true;
        }
    }
    // The host may destroy the editor before it answers.
    return shared_from_this()->negotiate(size);
}

void EditorWindow::post(Size size) {
    if (!courierRunning_ && size == size_)
        return;
    posted_ = size;
    if (std::exchange(courierRunning_, true))
        return;
    startDetachedThread([self = shared_from_this()] {
        while (const std::optional<Size> next = self->takePosted())
            self->negotiate(*next);
    });
}

std::optional<Size> EditorWindow::takePosted() {
    const ScopedLock lock(mutex_);
    courierRunning_ = posted_.has_value();
    return std::exchange(posted_, std::nullopt);
}

bool EditorWindow::negotiate(Size size) {
    if (size == size_)
        return true;

    IClient* client = beginAsking(size);
    if (!client)
        return resize(size);
    const PluginFormat format = client->getPluginFormat();
    const bool accepted = client->requestResize(size.width, size.height);
    if (!endAsking(client)) // the client may have gone with the editor
        return false;

    if (accepted && format == PluginFormat::vst3) // the host calls back with the size that it has settled on
        return true;
    return resize(size) && (format != PluginFormat::flStudio || client->notifyResized());
}

/// Returns the client to ask; null when the window has closed.
IClient* EditorWindow::beginAsking(Size size) {
    const ScopedLock lock(mutex_);
    if (client_)
        asking_ = Asking{size, currentThreadId()};
    return client_;
}

/// Answers whether the window is still open for `client`.
bool EditorWindow::endAsking(IClient* client) {
    const ScopedLock lock(mutex_);
    asking_.reset();
    return client_ == client;
}

} // namespace zarvo
