// The export of the VST2 library: hosts look for this one name, and pass their callback.

#include "tarsin/entry/product.h"
#include "zarvo/vst2/client.h"

#pragma GCC visibility push(default)
extern "C" {

zarvo::vst2::AEffect* VSTPluginMain(zarvo::vst2::HostCallback host) {
    return zarvo::vst2::createEffect(host, tarsin::createClient);
}
}
#pragma GCC visibility pop
