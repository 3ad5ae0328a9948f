#pragma once

#include "host/plugin.h"
#include "support/probeclient.h"
#include "zarvo/vst3/factory.h"
#include "zarvo/vst3/parameters.h"

namespace zarvo::vst3 {

/// A probe in the developer's host. It outlives the factory that made it.
struct Hosted : host::Plugin {
    explicit Hosted(std::string hostName = "Some host", ClientFactory create = ProbeClient::create<false>)
        : Plugin(*Ref<IPluginFactory>(getPluginFactory(create)), std::move(hostName)) {}

    ProbeClient& probe = *ProbeClient::latest;
};

} // namespace zarvo::vst3
