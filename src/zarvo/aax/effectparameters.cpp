#include "zarvo/aax/effectparameters.h"

namespace zarvo::aax {

AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* controller) {
    controller_ = mallocNew<AAX_VController>(controller);
    automationDelegate_ = mallocNew<AAX_VAutomationDelegate>(controller);
    transport_ = mallocNew<AAX_VTransport>(controller);
    return EffectInit();
}

AAX_Result AAX_CEffectParameters::Uninitialize() {
    // A host may uninitialise an object that it never initialised, or twice.
    if (automationDelegate_)
        EffectUninit();
    controller_.reset();
    automationDelegate_.reset();
    transport_.reset();
    return AAX_SUCCESS;
}

} // namespace zarvo::aax
