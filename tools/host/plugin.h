#pragma once

#include "host/objects.h"
#include "host/sound.h"
#include "zarvo/vst3/abi/factory.h"
#include "zarvo/vst3/abi/processor.h"

#include <span>
#include <string_view>

namespace host {

struct Setup {
    double sampleRate = 48000;
    int maxFrames = 512;
    int inputs = 2;
    int outputs = 2;
};

/// One initialised instance of a factory's first class. Failures throw `std::runtime_error` with a line
/// fit for a user. `automate`, `process` and `render` belong to one thread, the rest to any one other.
///
///     Module module(path);
///     Plugin reverb(module.factory());
///     reverb.set("Decay", "400");
///     reverb.start({.sampleRate = 44100});
///     const Sound wet = reverb.render(dry);
class Plugin {
public:
    explicit Plugin(vst3::IPluginFactory& factory, std::string hostName = "Tarsin developer's host");
    ~Plugin();

    /// Arranges the buses and switches processing on. May be called again.
    void start(const Setup& setup = {});

    /// Adds a point to the automation of the next block.
    void automate(ParamID id, double value, int sampleOffset = 0) { changes_.add(id, value, sampleOffset); }

    /// One block, exactly as given, whatever was announced. `extras` supplies transport and events.
    void process(std::span<float*> inputs, std::span<float*> outputs, int frames,
                 vst3::ProcessData extras = {});

    /// Plays `input` through, in blocks of the announced size.
    Sound render(Sound input);

    std::vector<vst3::ParameterInfo> parameters() const;
    /// Finds a parameter by its title, in any case.
    vst3::ParameterInfo parameter(std::string_view title) const;
    /// A parameter's value as the plug-in shows it, with its unit.
    std::string text(std::string_view title) const;
    /// Sets a parameter as if `text` had been typed in.
    void set(std::string_view title, std::string_view text);

    std::vector<std::string> presets() const;
    void loadPreset(std::string_view name);

    State state() const;
    /// False when the plug-in refuses it.
    [[nodiscard]] bool setState(State state);

    Application& application() { return application_; }
    vst3::IComponent& component() const { return *component_; }
    vst3::IAudioProcessor& processor() const { return *processor_; }
    vst3::IEditController& controller() const { return *controller_; }

private:
    void stop();
    std::string textOf(ParamID id, double value) const;
    std::vector<std::string> textsOf(ParamID id, int steps) const;

    Application application_;
    ParameterChanges changes_;
    Setup setup_;
    vst3::Ref<vst3::IComponent> component_;
    vst3::Ref<vst3::IAudioProcessor> processor_;
    vst3::Ref<vst3::IEditController> controller_;
};

} // namespace host
