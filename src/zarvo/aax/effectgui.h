#pragma once

// The GUI object of one plug-in instance: it opens the client's editor in the host's view.

#include "zarvo/aax/acf.h"
#include "zarvo/aax/wrappers.h"

namespace zarvo::aax {

class AAX_IEffectGUI : public CACFUnknown, public AAX_IACFEffectGUI {
public:
    AAX_Result QueryInterface(const acfUID& iid, void** out) override {
        return outerUnknown().QueryInterface(iid, out);
    }
    std::uint32_t AddRef() override { return outerUnknown().AddRef(); }
    std::uint32_t Release() override { return outerUnknown().Release(); }

    IACFUnknown* hostFacing() { return static_cast<AAX_IACFEffectGUI*>(this); }
};

/// The host's main thread calls every operation.
class AAX_CEffectGUI : public AAX_IEffectGUI {
public:
    ~AAX_CEffectGUI() override;

    AAX_Result InternalQueryInterface(const acfUID& iid, void** out) override;

    /// -20011 without a host object.
    AAX_Result Initialize(IACFUnknown* controller) override;
    /// Closes the view, if one is open, before it lets go of the instance.
    AAX_Result Uninitialize() override;
    /// A container opens the view, null closes it; a second container replaces the first.
    AAX_Result SetViewContainer(IACFUnknown* container) override;

    AAX_Result NotificationReceived(AAX_CTypeID, const void*, std::uint32_t) override { return AAX_SUCCESS; }
    AAX_Result Draw(AAX_Rect*) override { return AAX_SUCCESS; }
    AAX_Result TimerWakeup() override { return AAX_SUCCESS; }
    AAX_Result ParameterUpdated(AAX_CParamID) override { return AAX_SUCCESS; }
    AAX_Result GetCustomLabel(AAX_CParamID, AAX_IString*) override { return AAX_ERROR_NULL_OBJECT; }
    AAX_Result SetControlHighlightInfo(AAX_CParamID, AAX_CBoolean, std::int32_t) override {
        return AAX_SUCCESS;
    }

protected:
    virtual void CreateViewContents() {}
    virtual void CreateViewContainer() {}
    virtual void DeleteViewContainer() {}

    IACFUnknown* effectParameters() const { return effectParameters_.get(); }
    AAX_VViewContainer* viewContainer() const { return guiViewContainer_.get(); }

private:
    void closeView();

    Owned<AAX_VController> guiController_;
    HostRef<IACFUnknown> effectParameters_;
    Owned<AAX_VViewContainer> guiViewContainer_;
    Owned<AAX_VTransport> guiTransport_;
};

class AAXEffectGUI final : public AAX_CEffectGUI {
public:
    ~AAXEffectGUI() override;

    /// Leaves `size` alone when there is no editor to measure.
    AAX_Result GetViewSize(AAX_Point* size) override;

    /// A created object, as the host sees it. Its count of references is 0.
    static IACFUnknown* create();

private:
    void CreateViewContainer() override;
    void DeleteViewContainer() override;

    /// Held while a view is open, and null otherwise.
    HostRef<IACFAAXClient> aaxClient_;
};

} // namespace zarvo::aax
