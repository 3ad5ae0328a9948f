#pragma once

#include "zarvo/client/host.h"
#include "zarvo/core/sync.h"
#include "zarvo/vst3/abi/controller.h"
#include "zarvo/vst3/abi/object.h"
#include "zarvo/vst3/abi/view.h"
#include "zarvo/vst3/uithread.h"

namespace zarvo::vst3 {

/// All that an instance holds of its host, and the client's way of talking to it. The host fills it in
/// on its UI thread while the editor's threads use it. Where the host offers a run loop, whatever the
/// editor asks of the host is asked on the UI thread.
class VST3HostCommand final : public IHostCommand {
public:
    /// `owner` is the instance, which holds this.
    explicit VST3HostCommand(FUnknown& owner) : owner_(owner) {}

    /// Holds the context's application and run loop, if it has them, and identifies the host by its name.
    void setHostApplication(FUnknown* context);
    void setComponentHandler(IComponentHandler* handler);
    /// No reference is taken to either.
    void setFrame(IPlugFrame* frame, IPlugView* view);
    /// Forgets the frame if it was given to this view.
    void forgetFrameOf(const IPlugView* view);

    /// UI thread, as `view`'s editor opens: from now on the editor's calls reach the host on this thread,
    /// through the run loop of the view's frame, else the context's, where there is one.
    void joinUIThread(const IPlugView* view);
    /// UI thread, once the editor's window is closed: makes the calls that still wait, and stops.
    void leaveUIThread() { calls_.leave(); }

    void announceLatencyChange();

    void beginParamEdit(int paramIndex) override;
    void paramAutomate(int paramIndex, float normalized) override;
    void endParamEdit(int paramIndex) override;
    bool requestResize(int width, int height) override;
    bool notifyResized() override { return false; }
    void paramValuesChanged() override;
    DAW getDAW() override { return daw_; }
    PluginFormat getPluginFormat() override { return PluginFormat::vst3; }
    Hold hold() override;
    bool runOnUIThread(const std::function<void()>& errand) override { return calls_.post(errand); }

private:
    struct Framing {
        IPlugFrame* frame = nullptr;
        IPlugView* view = nullptr;
    };

    Ref<IComponentHandler> handler();
    /// References for the length of a call, as the host may let go of the view meanwhile.
    std::pair<Ref<IPlugFrame>, Ref<IPlugView>> framing();

    FUnknown& owner_;
    Ref<IHostApplication> application_;
    std::atomic<DAW> daw_{DAW::unknown};

    UncheckedMutex mutex_; // guards the three below
    Ref<IComponentHandler> handler_;
    Framing framing_;
    Ref<IRunLoop> contextRunLoop_;

    UIThreadCalls calls_; // last, so that what still waits at the end finds the rest
};

} // namespace zarvo::vst3
