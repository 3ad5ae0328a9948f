#pragma once

#include "zarvo/client/host.h"
#include "zarvo/core/sync.h"
#include "zarvo/vst3/abi/controller.h"
#include "zarvo/vst3/abi/object.h"
#include "zarvo/vst3/abi/view.h"

namespace zarvo::vst3 {

/// All that an instance holds of its host, and the client's way of talking to it. The host fills it in
/// on its main thread while the editor's threads use it.
class VST3HostCommand final : public IHostCommand {
public:
    /// Holds the context's application, if it has one, and identifies the host by its name.
    void setHostApplication(FUnknown* context);
    void setComponentHandler(IComponentHandler* handler);
    /// No reference is taken to either.
    void setFrame(IPlugFrame* frame, IPlugView* view);
    /// Forgets the frame if it was given to this view.
    void forgetFrameOf(const IPlugView* view);

    void announceLatencyChange();

    void beginParamEdit(int paramIndex) override;
    void paramAutomate(int paramIndex, float normalized) override;
    void endParamEdit(int paramIndex) override;
    bool requestResize(int width, int height) override;
    bool notifyResized() override { return false; }
    void paramValuesChanged() override;
    DAW getDAW() override { return daw_; }
    PluginFormat getPluginFormat() override { return PluginFormat::vst3; }

private:
    struct Framing {
        IPlugFrame* frame = nullptr;
        IPlugView* view = nullptr;
    };

    Ref<IComponentHandler> handler();
    Framing framing();

    Ref<IHostApplication> application_;
    std::atomic<DAW> daw_{DAW::unknown};

    UncheckedMutex mutex_;
    Ref<IComponentHandler> handler_;
    Framing framing_;
};

} // namespace zarvo::vst3
