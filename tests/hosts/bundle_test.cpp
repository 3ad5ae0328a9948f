// The built library, from outside.

#include "host/module.h"
#include "host/plugin.h"

#include <gtest/gtest.h>
#include <thread>

namespace hosts {
namespace {

using host::Plugin, host::Sound;

TEST(Bundle, KeepsTheIdentifierThatProjectsKnowItBy) {
    const host::Module module(TARSIN_LIBRARY);
    host::vst3::PClassInfo info;
    ASSERT_EQ(module.factory().getClassInfo(0, &info), 0);
    // Eight escaped bytes and eight plain characters make the 16 of the ID. None is zero, so
    // comparing with a C string covers them all.
    EXPECT_EQ(std::string(info.cid.begin(), info.cid.end()), "\x0B\x20\xBA\x92\x0C\xE0\xB1\x45nviQ83w@");
}

TEST(Bundle, SurvivesPresetsAndStatesFromBothThreadsWhileItPlays) {
    constexpr int rounds = 300;
    const host::Module module(TARSIN_LIBRARY);
    Plugin plugin(module.factory());
    plugin.start({.maxFrames = 64});
    const host::ParamID preset = plugin.parameter("Preset").id;

    std::atomic<bool> isPlaying = true;
    std::thread audio([&] {
        const Sound noise = Sound::noise(48000, 2, 64);
        for (int round = 0; round < rounds; ++round) {
            // Steps through 17 values from 0 to 1: round 20 gives 3 / 16 = 0.1875.
            plugin.automate(preset, round % 17 / 16.0);
            plugin.render(noise);
        }
        isPlaying = false;
    });
    // Has no count of its own: it goes on until the audio thread has played its last round.
    for (int round = 0; isPlaying; ++round) {
        plugin.controller().setParamNormalized(preset, round % 5 / 4.0);
        EXPECT_TRUE(plugin.setState(plugin.state()));
        std::this_thread::yield();
    }
    // Must come before the plugin and module are destroyed, as the thread uses both.
    audio.join();
}

} // namespace
} // namespace hosts
