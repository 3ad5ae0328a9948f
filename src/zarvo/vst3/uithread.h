#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/vst3/abi/object.h"
#include "zarvo/vst3/abi/runloop.h"

#include <deque>
#include <functional>
#include <thread>

namespace zarvo::vst3 {

/// Carries the editor's calls to the host over to the host's UI thread. A Linux host's windows and its
/// component handler belong to that thread, and the host offers its run loop so that a plug-in's own
/// threads can get there: a call from another thread waits in a queue, in order, until a handler on the
/// run loop makes it. Without a run loop each call is made on the thread that makes it.
class UIThreadCalls {
public:
    using Call = std::function<void()>;

    UIThreadCalls();
    UIThreadCalls(const UIThreadCalls&) = delete;
    UIThreadCalls& operator=(const UIThreadCalls&) = delete;
    /// Leaves the run loop, as `leave` does, if the host has not had the editor removed.
    ~UIThreadCalls();

    /// UI thread. From now on calls are made on the calling thread, through `loop`, which may be null. A
    /// loop that takes neither a descriptor nor a timer counts as none.
    void join(Ref<IRunLoop> loop);
    /// UI thread. Makes what still waits, then leaves the run loop: once it returns, nothing waits.
    void leave();

    /// Any thread. Makes `call` after those that wait: at once on the UI thread, or where there is no run
    /// loop; through the run loop from any other thread.
    void make(Call call);
    /// Any thread. Has the UI thread make `call` later, after those that wait, and returns at once. False,
    /// with nothing queued, when there is no run loop.
    bool post(Call call);

private:
    class Doorbell;

    /// UI thread, or any without a run loop. Oldest first, and without the lock, as a call may queue more.
    void deliver();

    UncheckedMutex mutex_;   // guards the three below
    Ref<Doorbell> doorbell_; ///< null without a run loop
    std::thread::id uiThread_;
    std::deque<Call> waiting_;
    Ref<Doorbell> retired_; ///< UI thread: left while the host was calling it, and still registered
};

} // namespace zarvo::vst3
