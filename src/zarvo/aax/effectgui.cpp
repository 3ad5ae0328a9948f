#include "zarvo/aax/effectgui.h"

#include "zarvo/client/client.h"

#include <thread>

namespace zarvo::aax {

AAX_CEffectGUI::~AAX_CEffectGUI() {
    // A derived object's view is closed by its own destructor, which can still reach the instance.
    Uninitialize();
}

AAX_Result AAX_CEffectGUI::InternalQueryInterface(const acfUID& iid, void** out) {
    *out = nullptr;
    if (iid == IID_IAAXEffectGUIV1)
        return answer(static_cast<AAX_IACFEffectGUI*>(this), out);
    return CACFUnknown::InternalQueryInterface(iid, out);
}

AAX_Result AAX_CEffectGUI::Initialize(IACFUnknown* controller) {
    guiController_ = mallocNew<AAX_VController>(controller);
    if (!controller)
        return AAX_ERROR_NOT_INITIALIZED;
    effectParameters_ = HostRef<IACFUnknown>::query(controller, IID_IAAXEffectParametersV1);
    guiTransport_ = mallocNew<AAX_VTransport>(controller);
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize() {
    // The window and its timer must not outlive the instance that they draw.
    closeView();
    effectParameters_.reset();
    guiController_.reset();
    guiTransport_.reset();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(IACFUnknown* container) {
    closeView();
    if (container) {
        guiViewContainer_ = mallocNew<AAX_VViewContainer>(container);
        CreateViewContainer();
    }
    return AAX_SUCCESS;
}

void AAX_CEffectGUI::closeView() {
    if (!guiViewContainer_)
        return;
    // The wrapper goes only after the client has forgotten it.
    Owned<AAX_VViewContainer> closing = std::move(guiViewContainer_);
    DeleteViewContainer();
}

IACFUnknown* AAXEffectGUI::create() {
    return mallocNew<AAXEffectGUI>().release()->hostFacing();
}

AAXEffectGUI::~AAXEffectGUI() {
    Uninitialize();
}

void AAXEffectGUI::CreateViewContainer() {
    aaxClient_ = HostRef<IACFAAXClient>::query(effectParameters(), myIID_IAAXClient);
    Client* client = aaxClient_ ? aaxClient_->getClient() : nullptr;
    if (!client)
        return;
    void* parent = viewContainer() ? viewContainer()->GetPtr() : nullptr;
    aaxClient_->setViewController(viewContainer());
    IGraphics* editor = client->createGraphicsLazily();
    if (editor && parent)
        editor->openUI(parent, nullptr, client, GraphicsBackend::platformDefault);
}

void AAXEffectGUI::DeleteViewContainer() {
    if (!aaxClient_)
        return;
    if (Client* client = aaxClient_->getClient(); client && client->graphics())
        client->graphics()->closeUI();
    aaxClient_->setViewController(nullptr);
    aaxClient_.reset();
}

AAX_Result AAXEffectGUI::GetViewSize(AAX_Point* size) {
    Client* client = aaxClient_ ? aaxClient_->getClient() : nullptr;
    if (!size || !client || !client->graphics())
        return AAX_SUCCESS;
    // The audio thread holds the flag only while it hands the editor one record, so it soon comes back.
    IGraphics* editor = nullptr;
    while (!(editor = client->graphicsAcquire()))
        std::this_thread::yield();
    int width = 0, height = 0;
    editor->getGUISize(width, height);
    size->horz = float(width);
    size->vert = float(height);
    client->graphicsRelease();
    return AAX_SUCCESS;
}

} // namespace zarvo::aax
