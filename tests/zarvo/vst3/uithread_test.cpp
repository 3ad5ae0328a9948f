#include "probe.h"
#include "zarvo/vst3/abi/runloop.h"

#include <map>
#include <poll.h>
#include <thread>

namespace zarvo::vst3 {
namespace {

int window;

/// A Linux host whose frame, component handler and run loop belong to the thread that made it, whose
/// handlers are served while `pump` runs. It notes every call that reaches it, and from where.
class RunLoopHost final : public Object<IHostApplication, IComponentHandler, IPlugFrame, IRunLoop> {
public:
    struct Call {
        char kind; ///< b, p, e and r for the handler's calls, s for a resize
        int32 what;
        bool onUIThread;
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;

    /// Serves the handlers until `condition` holds, for four seconds at the most.
    template <class Condition>
    bool pumpUntil(Condition condition) {
        for (int round = 0; round < 2000; ++round) {
            if (condition())
                return true;
            pumpOnce(2);
        }
        return condition();
    }
    void pump(int rounds) {
        for (int round = 0; round < rounds; ++round)
            pumpOnce(2);
    }
    std::size_t handlers() const { return handlers_.size() + timers_.size(); }

    tresult getName(String128& name) override {
        std::ranges::copy(std::u16string_view(u"Run loop host"), name);
        return kResultOk;
    }
    tresult createInstance(const TUID&, const TUID&, void**) override { return kNotImplemented; }

    tresult beginEdit(ParamID id) override { return note('b', int32(id)); }
    tresult performEdit(ParamID id, double) override { return note('p', int32(id)); }
    tresult endEdit(ParamID id) override { return note('e', int32(id)); }
    tresult restartComponent(int32 flags) override { return note('r', flags); }
    tresult resizeView(IPlugView* asking, ViewRect* size) override {
        note('s', size->width());
        return asking->onSize(size);
    }

    tresult registerEventHandler(IEventHandler* handler, FileDescriptor descriptor) override {
        handlers_[handler] = descriptor;
        return kResultOk;
    }
    tresult unregisterEventHandler(IEventHandler* handler) override {
        return toResult(handlers_.erase(handler) == 1);
    }
    tresult registerTimer(ITimerHandler* handler, TimerInterval) override {
        timers_.push_back(handler);
        return kResultOk;
    }
    tresult unregisterTimer(ITimerHandler* handler) override {
        return toResult(std::erase(timers_, handler) == 1);
    }

private:
    tresult note(char kind, int32 what) {
        const std::lock_guard lock(mutex_);
        calls.push_back({kind, what, std::this_thread::get_id() == uiThread_});
        return kResultOk;
    }

    void pumpOnce(int milliseconds) {
        std::vector<pollfd> watched;
        std::vector<IEventHandler*> handlers;
        for (const auto& [handler, descriptor] : handlers_) {
            watched.push_back({descriptor, POLLIN, 0});
            handlers.push_back(handler);
        }
        poll(watched.data(), watched.size(), milliseconds);
        for (std::size_t i = 0; i < watched.size(); ++i)
            if (watched[i].revents & POLLIN)
                handlers[i]->onFDIsSet(watched[i].fd);
        for (ITimerHandler* timer : std::vector(timers_))
            timer->onTimer();
    }

    const std::thread::id uiThread_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::map<IEventHandler*, FileDescriptor> handlers_;
    std::vector<ITimerHandler*> timers_;
};

/// A frame without a run loop, for a host that offers its run loop through the application context.
struct PlainFrame final : Object<IPlugFrame> {
    explicit PlainFrame(IPlugFrame& to) : host(to) {}
    tresult resizeView(IPlugView* view, ViewRect* size) override { return host.resizeView(view, size); }
    IPlugFrame& host;
};

/// An instance whose view is open in `host`, as a Linux host opens it, with the run loop offered by the
/// frame or else by the context alone.
struct OpenView {
    explicit OpenView(RunLoopHost& host, bool frameOffersLoop = true) : plainFrame(host) {
        if (!frameOffersLoop) {
            plugin.component().terminate();
            plugin.component().initialize(static_cast<IHostApplication*>(&host));
        }
        plugin.controller().setComponentHandler(&host);
        view.reset(plugin.controller().createView("editor"));
        view->setFrame(frameOffersLoop ? static_cast<IPlugFrame*>(&host) : &plainFrame);
        view->attached(&window, kNativePlatformType);
    }
    ~OpenView() {
        view->removed();
        view->setFrame(nullptr);
        plugin.controller().setComponentHandler(nullptr);
    }

    PlainFrame plainFrame;
    Hosted plugin;
    Ref<IPlugView> view;
};

TEST(UIThread, TheEditorsCallsReachTheHostOnlyOnItsUIThreadAndInOrder) {
    for (const bool frameOffersLoop : {true, false}) {
        SCOPED_TRACE(frameOffersLoop ? "the frame's run loop" : "the context's run loop");
        RunLoopHost host;
        OpenView open(host, frameOffersLoop);
        ASSERT_EQ(host.handlers(), 1u);
        ProbeClient& probe = open.plugin.probe;

        std::thread editorThread([&] {
            probe.param(0).beginParamEdit();
            probe.param(0).setFromGUINormalized(0.5);
            probe.param(0).endParamEdit();
            probe.paramValuesChanged();
            EXPECT_TRUE(probe.runOnUIThread([&] { probe.requestResize(500, 400); }));
        });
        editorThread.join();
        EXPECT_TRUE(host.calls.empty()) << "before the UI thread ran";
        ASSERT_TRUE(host.pumpUntil([&] { return host.calls.size() == 5; }));
        const std::vector<RunLoopHost::Call> expected = {
            {'b', 0, true},   {'p', 0, true},
            {'e', 0, true},   {'r', IComponentHandler::kParamValuesChanged, true},
            {'s', 500, true},
        };
        EXPECT_EQ(host.calls, expected);
        EXPECT_EQ(probe.editor()->width, 500) << "the host's answer reached the editor";

        // On the UI thread a call goes straight, after those that wait.
        host.calls.clear();
        std::thread([&] { probe.param(0).beginParamEdit(); }).join();
        probe.param(0).endParamEdit();
        EXPECT_EQ(host.calls, (std::vector<RunLoopHost::Call>{{'b', 0, true}, {'e', 0, true}}));
    }
}

TEST(UIThread, RemovingTheViewDeliversWhatWaitsAndLeavesTheRunLoop) {
    RunLoopHost host;
    OpenView open(host);
    ProbeClient& probe = open.plugin.probe;
    // A drag under way on the window's thread, which the window's closing ends.
    std::thread([&] {
        probe.param(0).beginParamEdit();
        probe.param(0).setFromGUINormalized(0.25);
    }).join();
    probe.editor()->whileClosing = [&] { std::thread([&] { probe.param(0).endParamEdit(); }).join(); };

    EXPECT_EQ(open.view->removed(), kResultOk);
    const std::vector<RunLoopHost::Call> expected = {{'b', 0, true}, {'p', 0, true}, {'e', 0, true}};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(host.handlers(), 0u);
    host.pump(20);
    EXPECT_EQ(host.calls, expected) << "nothing after the view was removed";

    // The next opening joins the run loop again.
    open.view->setFrame(&host);
    open.view->attached(&window, kNativePlatformType);
    EXPECT_EQ(host.handlers(), 1u);
}

TEST(UIThread, AHostThatRemovesTheViewFromInsideACallStillHasItsHandlerUntilTheCallReturns) {
    RunLoopHost host;
    OpenView open(host);
    ProbeClient& probe = open.plugin.probe;
    bool removedInside = false;
    std::thread([&] {
        probe.runOnUIThread([&] {
            open.view->removed();
            removedInside = true;
            // A host walks its list of handlers while it calls one, which must not change meanwhile.
            EXPECT_EQ(host.handlers(), 1u);
        });
    }).join();
    ASSERT_TRUE(host.pumpUntil([&] { return removedInside; }));
    EXPECT_EQ(host.handlers(), 1u);
    open.view->setFrame(&host);
    open.view->attached(&window, kNativePlatformType);
    EXPECT_EQ(host.handlers(), 1u) << "the old handler has gone, the new one is there";
}

} // namespace
} // namespace zarvo::vst3
