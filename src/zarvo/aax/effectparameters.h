#pragma once

// The effect-parameters object's common part: what every such object answers the same way, and the
// lifetime of its handles on the host's controller, transport and automation delegate.

#include "zarvo/aax/acf.h"
#include "zarvo/aax/wrappers.h"

namespace zarvo::aax {

/// The host sees this object as the effect parameters and, privately, as `IACFAAXClient`; both are one
/// interface, so one table of operations serves the two.
class AAX_IEffectParameters : public CACFUnknown, public IACFAAXClient {
public:
    AAX_Result QueryInterface(const acfUID& iid, void** out) override {
        return outerUnknown().QueryInterface(iid, out);
    }
    std::uint32_t AddRef() override { return outerUnknown().AddRef(); }
    std::uint32_t Release() override { return outerUnknown().Release(); }

    /// What the creation callback hands the host.
    IACFUnknown* hostFacing() { return static_cast<AAX_IACFEffectParameters_V3*>(this); }
};

class AAX_CEffectParameters : public AAX_IEffectParameters {
public:
    /// The host's thread. Makes the three handles on `controller`, then runs `EffectInit`.
    AAX_Result Initialize(IACFUnknown* controller) override;
    /// Runs `EffectUninit`, then drops the handles.
    AAX_Result Uninitialize() override;

    AAX_Result NotificationReceived(AAX_CTypeID, const void*, std::uint32_t) override { return AAX_SUCCESS; }
    AAX_Result GenerateCoefficients() override { return AAX_SUCCESS; }
    AAX_Result TimerWakeup() override { return AAX_SUCCESS; }
    AAX_Result GetCurveData(AAX_CTypeID, const float*, std::uint32_t, float*) override {
        return AAX_ERROR_UNIMPLEMENTED;
    }
    AAX_Result GetCurveDataMeterIds(AAX_CTypeID, std::uint32_t*, std::uint32_t*) override {
        return AAX_ERROR_UNIMPLEMENTED;
    }
    AAX_Result GetCurveDataDisplayRange(AAX_CTypeID, float*, float*, float*, float*) override {
        return AAX_ERROR_UNIMPLEMENTED;
    }
    AAX_Result GetCustomData(AAX_CTypeID, std::uint32_t, void*, std::uint32_t* written) override {
        if (written)
            *written = 0;
        return AAX_SUCCESS;
    }
    AAX_Result SetCustomData(AAX_CTypeID, std::uint32_t, const void*) override { return AAX_SUCCESS; }
    AAX_Result DoMIDITransfers() override { return AAX_SUCCESS; }
    AAX_Result UpdateMIDINodes(AAX_CFieldIndex, AAX_CMidiPacket&) override { return AAX_SUCCESS; }
    AAX_Result UpdateControlMIDINodes(AAX_CTypeID, AAX_CMidiPacket&) override { return AAX_SUCCESS; }
    AAX_Result RenderAudio_Hybrid(void*) override { return AAX_ERROR_UNIMPLEMENTED; }

protected:
    virtual AAX_Result EffectInit() = 0;
    virtual AAX_Result EffectUninit() = 0;

    AAX_VController* controller() const { return controller_.get(); }
    AAX_VTransport* transport() const { return transport_.get(); }
    AAX_VAutomationDelegate* automationDelegate() const { return automationDelegate_.get(); }

private:
    Owned<AAX_VController> controller_;
    Owned<AAX_VTransport> transport_;
    Owned<AAX_VAutomationDelegate> automationDelegate_;
};

} // namespace zarvo::aax
