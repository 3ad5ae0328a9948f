/*
 * Loads one plug-in through JUCE and feeds it sound in blocks. The factories differ only in format
 * and identifier and share a constructor, which throws or leaves the instance prepared, so blocks
 * can follow at once. What the plug-in still holds from one render carries over into the next.
 */
#include "hosts/jucehost.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace hosts {

#ifdef _WIN32
// JUCE on Windows takes the library inside the bundle, by a path of that system.
JucePlugin JucePlugin::tarsin() {
    std::string path = "Z:" TARSIN_LIBRARY;
    std::ranges::replace(path, '/', '\\');
    return {std::type_identity<juce::VST3PluginFormat>{}, path.c_str()};
}
#else
JucePlugin JucePlugin::tarsin() {
    return {std::type_identity<juce::VST3PluginFormat>{}, TARSIN_BUNDLE};
}

JucePlugin JucePlugin::lv2(const char* uri) {
    return {std::type_identity<juce::LV2PluginFormat>{}, uri};
}
#endif

// A constructor's template arguments cannot be written out, so the tag argument carries the
// format.
template <class Format>
JucePlugin::JucePlugin(std::type_identity<Format>, const char* identifier) {
    Format format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile(found, identifier);
    juce::String error = "no plug-in found";
    // No match and several matches both leave the instance empty and the message above in place.
    if (found.size() == 1)
        instance_ = format.createInstanceFromDescription(*found[0], sampleRate, blockFrames, error);
    if (!instance_)
        throw std::runtime_error(identifier + (": " + error.toStdString()));
    instance_->enableAllBuses();
    instance_->prepareToPlay(sampleRate, blockFrames);
}

juce::AudioProcessorParameter& JucePlugin::parameter(const juce::String& name) const {
    // Also the limit on what can be found, as a longer name comes back cut and matches nothing.
    constexpr int longestName = 128;
    for (juce::AudioProcessorParameter* each : instance_->getParameters())
        if (each->getName(longestName) == name)
            return *each;
    throw std::runtime_error("no parameter " + name.toStdString());
}

void JucePlugin::set(const juce::String& name, const juce::String& text) const {
    juce::AudioProcessorParameter& target = parameter(name);
    target.setValue(target.getValueForText(text));
}

void JucePlugin::process(host::Sound& sound, int start, int frames) {
    float* channels[] = {sound.channels[0].data(), sound.channels[1].data()};
    // Refers to the samples of the sound without copying them. The last block is cut to what is
    // left: from 23936 of 24000 frames it holds 64. The start must lie within the sound, or the
    // length is not positive.
    juce::AudioBuffer<float> block(channels, 2, start,
                                   std::min({frames, blockFrames, sound.frames() - start}));
    instance_->processBlock(block, noMidi_);
}

host::Sound JucePlugin::render(host::Sound sound) {
    for (int start = 0; start < sound.frames(); start += blockFrames)
        process(sound, start);
    return sound;
}

} // namespace hosts
