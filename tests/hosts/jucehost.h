#pragma once

#include "host/sound.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace hosts {

/// One instance in a host that shares no code with ours: JUCE's. Failures throw `std::runtime_error`.
/// Make them all on one thread, which becomes JUCE's message thread.
class JucePlugin {
public:
    static constexpr double sampleRate = 48000;
    static constexpr int blockFrames = 128;

    /// The built bundle, or on Windows the library in it.
    static JucePlugin tarsin();
    /// An installed LV2 plug-in. Not on Windows.
    static JucePlugin lv2(const char* uri);

    juce::AudioPluginInstance* operator->() const { return instance_.get(); }

    juce::AudioProcessorParameter& parameter(const juce::String& name) const;
    /// As if `text` had been typed in. JUCE sends it with the next block, or before it asks for the state.
    void set(const juce::String& name, const juce::String& text) const;

    /// Processes one stereo block of `sound` in place, and allocates nothing. A host may hand over
    /// fewer frames than it prepared the plug-in for.
    void process(host::Sound& sound, int start, int frames = blockFrames);
    host::Sound render(host::Sound sound);

private:
    template <class Format>
    JucePlugin(std::type_identity<Format>, const char* identifier);

    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce_ =
        std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    std::unique_ptr<juce::AudioPluginInstance> instance_;
    juce::MidiBuffer noMidi_;
};

} // namespace hosts
