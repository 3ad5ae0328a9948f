// The exports of the AAX library, as plain C functions. Loading and unloading need nothing of ours: the
// host's startup and shutdown calls hold what lives between them.

#include "tarsin/entry/product.h"
#include "zarvo/aax/acf.h"
#include "zarvo/aax/describe.h"
#include "zarvo/aax/init.h"
#include "zarvo/core/fpcontrol.h"

namespace zarvo::aax {

Owned<Client> createPluginClient() {
    return tarsin::createClient();
}

} // namespace zarvo::aax

using namespace zarvo::aax;

#pragma GCC visibility push(default)
extern "C" {

AAX_Result ACFRegisterPlugin(IACFUnknown* host, IACFUnknown** definition) {
    return AAXRegisterPlugin(host, definition);
}

AAX_Result ACFRegisterComponent(IACFUnknown*, std::uint32_t, IACFUnknown** definition) {
    *definition = nullptr;
    return AAX_SUCCESS;
}

AAX_Result ACFGetClassFactory(IACFUnknown*, const acfUID&, const acfUID&, void** out) {
    *out = nullptr;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result ACFCanUnloadNow(IACFUnknown*) {
    const zarvo::FPControl guard;
    return AAX_Result(activeObjects());
}

AAX_Result ACFStartup(IACFUnknown* host) {
    AAXStartup(host);
    return AAX_SUCCESS;
}

AAX_Result ACFShutdown(IACFUnknown*) {
    AAXShutdown();
    return AAX_SUCCESS;
}

AAX_Result ACFGetSDKVersion(std::uint64_t* version) {
    const zarvo::FPControl guard;
    *version = sdkVersion;
    return AAX_SUCCESS;
}

void ZarvoEnumerateTFX(PresetCallback callback, void* user) {
    ZarvoEnumerateTFXInternal(callback, user);
}
}
#pragma GCC visibility pop
