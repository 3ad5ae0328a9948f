#pragma once

// The product's instance, without its editor, as a host holds it. Made once, for every input of a run.

#include "host/plugin.h"
#include "tarsin/engine/client.h"
#include "zarvo/vst3/factory.h"

namespace fuzz {

inline host::Plugin& plugin() {
    static host::Plugin& instance = [&]() -> host::Plugin& {
        const zarvo::vst3::Ref<zarvo::vst3::IPluginFactory> factory(zarvo::vst3::getPluginFactory(
            [] { return zarvo::Owned<zarvo::Client>(zarvo::mallocNew<tarsin::TarsinClient>()); }));
        auto& made = *new host::Plugin(*factory);
        made.start({.sampleRate = 44100, .maxFrames = 64});
        return made;
    }();
    return instance;
}

} // namespace fuzz
