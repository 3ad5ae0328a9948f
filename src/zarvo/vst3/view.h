#pragma once

#include "zarvo/client/client.h"
#include "zarvo/core/functionref.h"
#include "zarvo/vst3/hostcommand.h"

namespace zarvo::vst3 {

/// What the views of one instance share: its one editor, whose window is in at most one of them.
struct SharedEditor {
    Client& client;
    VST3HostCommand& host;

    UncheckedMutex mutex{}; ///< guards the editor and the two fields below
    const IPlugView* attachedView = nullptr;
    bool isClosing = false;
};

/// Puts the client's editor into a host's window and negotiates its size. The editor is built when a view
/// first needs it. Main thread, but hosts also answer the editor's resize requests on the editor's thread.
class ZarvoView final : public Object<IPlugView> {
public:
    /// `instance` owns `shared`, and lives at least as long as this view.
    ZarvoView(Ref<FUnknown> instance, SharedEditor& shared);
    /// Closes the window if the host has not.
    ~ZarvoView() override;

    tresult isPlatformTypeSupported(const char* type) override;
    tresult attached(void* parent, const char* type) override;
    tresult removed() override;
    tresult setFrame(IPlugFrame* frame) override;

    tresult getSize(ViewRect* size) override;
    tresult onSize(ViewRect* size) override;
    tresult canResize() override;
    tresult checkSizeConstraint(ViewRect* size) override;

    // The editor's window gets these from the system itself.
    tresult onWheel(float) override { return kResultFalse; }
    tresult onKeyDown(char16_t, int16, int16) override { return kResultFalse; }
    tresult onKeyUp(char16_t, int16, int16) override { return kResultFalse; }
    tresult onFocus(TBool) override { return kResultOk; }

private:
    /// False, without a call, when there is no editor or its window is being closed.
    bool withEditor(FunctionRef<void(IGraphics&)> use);
    void closeWindow();

    Ref<FUnknown> instance_;
    SharedEditor& shared_;
};

} // namespace zarvo::vst3
