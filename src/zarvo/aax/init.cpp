/*
 * Keeps one process-wide handle on the host's services, and registers the plug-in by describing it
 * into the host's collection and then asking that collection for the definition.
 */
#include "zarvo/aax/init.h"

#include "zarvo/aax/describe.h"
#include "zarvo/aax/wrappers.h"
#include "zarvo/core/fpcontrol.h"

namespace zarvo::aax {
namespace {

constinit AAX_VHostServices* sHostServices = nullptr;

void destroyHostServices() {
    // The global is already null while the handle is destroyed, so `hasHostServices` answers false
    // from then on.
    Owned<AAX_VHostServices>(std::exchange(sHostServices, nullptr)).reset();
}

} // namespace

void AAXStartup(IACFUnknown* host) {
    const FPControl guard;
    // A repeated startup keeps the first handle, and a null host without a handle changes nothing.
    if (host && !sHostServices)
        sHostServices = mallocNew<AAX_VHostServices>(host).release();
    else if (!host && sHostServices)
        destroyHostServices();
}

void AAXShutdown() {
    const FPControl guard;
    destroyHostServices();
}

bool hasHostServices() {
    return sHostServices != nullptr;
}

AAX_Result AAXRegisterPlugin(IACFUnknown* host, IACFUnknown** definition) {
    const FPControl guard;
    AAX_VCollection collection(host);
    AAX_Result result = GetEffectDescriptions(collection);
    if (result == AAX_SUCCESS) {
        *definition = nullptr;
        IACFUnknown* hostCollection = collection.GetIUnknown();
        void* out = nullptr;
        const bool answered =
            hostCollection && hostCollection->QueryInterface(IID_IACFPluginDefinition, &out) == AAX_SUCCESS;
        *definition = static_cast<IACFUnknown*>(out);
        // A collection that yields no definition turns a successful description into an error.
        result = answered ? AAX_SUCCESS : AAX_ERROR_NULL_OBJECT;
    }
    return result;
}

} // namespace zarvo::aax
