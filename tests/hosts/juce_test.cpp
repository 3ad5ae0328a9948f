// We declare the VST3 interfaces ourselves, so our own host would agree with any mistake in them.

#include "host/module.h"
#include "host/plugin.h"
#include "hosts/jucehost.h"

#include <gtest/gtest.h>

namespace hosts {
namespace {

// Half a second at 48 kHz. As 24000 is not a multiple of the 128-frame block, rendering ends on a
// short one: 187 full blocks make 23936 frames and 64 remain.
const host::Sound noise = host::Sound::noise(JucePlugin::sampleRate, 2, 24000);

// A parameter without a label would leave a space at the end, which the trim takes off: "No" with
// an empty label stays "No", while "100" and "%" give "100 %".
std::string textOf(const juce::AudioProcessorParameter& parameter) {
    return (parameter.getCurrentValueAsText() + " " + parameter.getLabel()).trim().toStdString();
}

TEST(Juce, SeesWhoThePluginIs) {
    const JucePlugin plugin = JucePlugin::tarsin();
    const juce::PluginDescription description = plugin->getPluginDescription();
    EXPECT_EQ(description.name, "Tarsin");
    EXPECT_EQ(description.manufacturerName, "Kestal Sounds");
    EXPECT_EQ(description.version, "1.0.0");
    EXPECT_EQ(description.category, "Fx|Reverb");
    EXPECT_EQ(plugin->getTotalNumInputChannels(), 2);
    EXPECT_EQ(plugin->getTotalNumOutputChannels(), 2);
    EXPECT_FALSE(plugin->acceptsMidi());
    EXPECT_EQ(plugin->getLatencySamples(), 2);
    EXPECT_TRUE(std::isinf(plugin->getTailLengthSeconds()));
}

TEST(Juce, SeesParametersAndPrograms) {
    const JucePlugin plugin = JucePlugin::tarsin();
    EXPECT_EQ(plugin->getParameters().size(), 46);
    EXPECT_EQ(plugin->getBypassParameter(), &plugin.parameter("Bypass"));
    for (const auto& [name, text] : {std::pair{"Bypass", "No"},
                                     {"Preset", "Default"},
                                     {"Dry", "-inf dB"},
                                     {"Shimmer Mode", "GROUND"},
                                     {"Size", "100 %"},
                                     {"Mod Hz", "3.0 Hz"},
                                     {"Hi Gain", "-11.0 dB"},
                                     {"Enabled", "yes"},
                                     {"Reserved11", "no"}})
        EXPECT_EQ(textOf(plugin.parameter(name)), text) << name;

    ASSERT_EQ(plugin->getNumPrograms(), 17);
    EXPECT_EQ(plugin->getProgramName(10), "Heaven");
    EXPECT_EQ(plugin->getProgramName(16), "Vocal Hall");
}

TEST(Juce, HearsWhatOurOwnHostHears) {
    JucePlugin theirs = JucePlugin::tarsin();
    const host::Module module(TARSIN_LIBRARY);
    host::Plugin ours(module.factory());
    ours.start({JucePlugin::sampleRate, JucePlugin::blockFrames});
    // Both hosts choose the preset before either renders, one by index and the other by name.
    theirs->setCurrentProgram(9);
    ours.loadPreset("Church");

    const host::Sound heard = theirs.render(noise);
    // Two silent outputs would be equal too, so the comparison below needs something to be heard.
    EXPECT_GT(heard.peak(), 0.01f);
    EXPECT_TRUE(heard == ours.render(noise));

    // The render before has left a reverb tail, which must not be heard once bypassed. Rendering
    // works on a copy, so the noise is still there to compare with.
    theirs->getBypassParameter()->setValue(1);
    EXPECT_TRUE(theirs.render(noise) == noise);
}

TEST(Juce, RestoresARandomStateIntoAFreshInstance) {
    JucePlugin saved = JucePlugin::tarsin();
    saved->setCurrentProgram(5);
    // Sends program 5 in blocks of its own, so that the random values come after it and not along
    // with it.
    saved.render(noise);
    // The fixed seed gives the same values on each run.
    juce::Random random(1);
    for (juce::AudioProcessorParameter* parameter : saved->getParameters())
        if (parameter->isAutomatable())
            parameter->setValue(random.nextFloat());
    juce::MemoryBlock state;
    saved->getStateInformation(state); // delivers the settings in a block of no samples

    const JucePlugin fresh = JucePlugin::tarsin();
    fresh->setStateInformation(state.getData(), int(state.getSize()));
    EXPECT_EQ(fresh->getCurrentProgram(), 5);
    // Matched by index and compared as displayed text, so a difference too small to show passes.
    // The fresh instance has processed no block, so its values must be readable without one.
    for (const juce::AudioProcessorParameter* parameter : saved->getParameters())
        EXPECT_EQ(textOf(*fresh->getParameters()[parameter->getParameterIndex()]), textOf(*parameter));
}

} // namespace
} // namespace hosts
