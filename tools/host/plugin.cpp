/*
 * Runs one VST3 instance and lets callers reach its parameters by title and typed text rather than
 * by id and normalized value. The constructor takes the component, processor and controller from
 * one object. Audio then goes through start, process and render, which share the block size in
 * setup_ and the queued points in changes_. Text requests look a title up through parameter and
 * ask the controller, through textOf, how a value reads. Calls wrapped in require turn a refusal
 * into an exception.
 */
#include "host/plugin.h"

#include "zarvo/core/string.h"
#include "zarvo/vst3/abi/text.h"

#include <algorithm>
#include <stdexcept>

namespace host {
namespace {

using Names = std::vector<std::string>;

constexpr std::string_view presetTitle = "Preset";
/// A list of choices does not say how long it is, so it is found by looking at this many values.
constexpr int choiceProbes = 100;

void require(bool success, const std::string& what) {
    if (!success)
        throw std::runtime_error("the plug-in refuses " + what);
}

// The first choice is recognised by its address, so it follows a colon and the others a comma:
// unknown parameter "Foo"; choose from: Size, Decay.
[[noreturn]] void throwUnknown(std::string_view kind, std::string_view name, const Names& choices) {
    std::string line = "unknown " + std::string(kind) + " \"" + std::string(name) + "\"; choose from";
    for (const std::string& choice : choices)
        line += (&choice == choices.data() ? ": " : ", ") + choice;
    throw std::runtime_error(line);
}

// Returns the index of the first choice that equals the name when ASCII case is ignored, so of two
// equal titles the earlier one wins. No match throws.
std::size_t choose(std::string_view kind, std::string_view name, const Names& choices) {
    const auto found = std::ranges::find_if(choices, [&](const std::string& choice) {
        return std::ranges::equal(choice, name, {}, zarvo::toLowerAscii, zarvo::toLowerAscii);
    });
    if (found == choices.end())
        throwUnknown(kind, name, choices);
    return found - choices.begin();
}

bool isNumber(std::string_view text) {
    return zarvo::parseNumberLiteral(text, zarvo::NumberMode::floating).end > 0;
}

} // namespace

Plugin::Plugin(vst3::IPluginFactory& factory, std::string hostName) : application_(std::move(hostName)) {
    vst3::PClassInfo info;
    void* instance = nullptr;
    // The && matters: info.cid is read only once getClassInfo has filled it in.
    require(factory.getClassInfo(0, &info) == vst3::kResultOk &&
                factory.createInstance(info.cid, vst3::IComponent::iid, &instance) == vst3::kResultOk,
            "to make an instance");
    component_.reset(static_cast<vst3::IComponent*>(instance));
    processor_ = vst3::query<vst3::IAudioProcessor>(component_.get());
    controller_ = vst3::query<vst3::IEditController>(component_.get());
    // Both interfaces must come from the component itself. A plug-in whose controller is a
    // separate class is turned away here, before it is initialised.
    require(processor_ && controller_, "to be its own processor and controller");
    require(component_->initialize(static_cast<vst3::IHostApplication*>(&application_)) == vst3::kResultOk,
            "to initialise");
    controller_->setComponentHandler(&application_);
}

// Undoes the constructor in reverse: processing ends first, then the handler is withdrawn, then
// the component is terminated. application_ is declared before the three references, so it is
// destroyed after them.
Plugin::~Plugin() {
    stop();
    controller_->setComponentHandler(nullptr);
    component_->terminate();
}

void Plugin::start(const Setup& setup) {
    // Buses and block size are changed only while the plug-in is inactive, which is what lets
    // start be called again.
    stop();
    setup_ = setup;
    const vst3::SpeakerArrangement input = vst3::firstSpeakers(setup.inputs);
    const vst3::SpeakerArrangement output = vst3::firstSpeakers(setup.outputs);
    require(processor_->setBusArrangements(&input, 1, &output, 1) == vst3::kResultOk,
            std::to_string(setup.inputs) + " channels in and " + std::to_string(setup.outputs) + " out");
    processor_->setupProcessing({0, vst3::kSample32, setup.maxFrames, setup.sampleRate});
    component_->setActive(true);
    processor_->setProcessing(true);
}

void Plugin::stop() {
    processor_->setProcessing(false);
    component_->setActive(false);
}

void Plugin::process(std::span<float*> inputs, std::span<float*> outputs, int frames,
                     vst3::ProcessData extras) {
    vst3::AudioBusBuffers input{int32(inputs.size()), 0, inputs.data()};
    vst3::AudioBusBuffers output{int32(outputs.size()), 0, outputs.data()};
    // Transport and events come from the caller's extras, but the fields assigned below replace
    // whatever extras held in them.
    vst3::ProcessData data = extras;
    data.numSamples = frames;
    // The bool becomes a bus count of 0 or 1, and an empty span also gives a null bus pointer.
    data.numInputs = !inputs.empty();
    data.numOutputs = !outputs.empty();
    data.inputs = inputs.empty() ? nullptr : &input;
    data.outputs = outputs.empty() ? nullptr : &output;
    data.inputParameterChanges = &changes_;
    require(processor_->process(data) == vst3::kResultOk, "a block");
    // The points belong to the block just accepted; left in place, they would be played again in
    // the next one.
    changes_.clear();
}

Sound Plugin::render(Sound input) {
    Sound output = Sound::silence(setup_.sampleRate, setup_.outputs, input.frames());
    // The last block may be shorter: 1200 frames at a maxFrames of 512 go through as 512, 512 and
    // 176. maxFrames must be above zero or the loop would not advance.
    for (int start = 0; start < input.frames(); start += setup_.maxFrames) {
        std::vector<float*> inputs = input.pointersAt(start), outputs = output.pointersAt(start);
        process(inputs, outputs, std::min(setup_.maxFrames, input.frames() - start));
    }
    return output;
}

std::vector<vst3::ParameterInfo> Plugin::parameters() const {
    std::vector<vst3::ParameterInfo> list(controller_->getParameterCount());
    for (int32 index = 0; vst3::ParameterInfo & info : list)
        controller_->getParameterInfo(index++, info);
    return list;
}

vst3::ParameterInfo Plugin::parameter(std::string_view title) const {
    const std::vector<vst3::ParameterInfo> list = parameters();
    Names titles;
    for (const vst3::ParameterInfo& info : list)
        titles.push_back(vst3::narrow(info.title));
    return list[choose("parameter", title, titles)];
}

std::string Plugin::text(std::string_view title) const {
    const vst3::ParameterInfo info = parameter(title);
    const std::string value = textOf(info.id, controller_->getParamNormalized(info.id));
    return info.units[0] ? value + ' ' + vst3::narrow(info.units) : value;
}

// Tries the controller's own text parser first and falls back to matching the text against the
// choices the parameter shows. The result goes straight to the controller, not into the changes_
// queue.
void Plugin::set(std::string_view title, std::string_view text) {
    const vst3::ParameterInfo info = parameter(title);
    // The plug-in would read any other text as 0.
    if (isNumber(textOf(info.id, info.defaultNormalizedValue)) && !isNumber(text))
        throw std::runtime_error(vst3::narrow(info.title) + " takes a number from " + textOf(info.id, 0) +
                                 " to " + textOf(info.id, 1));

    vst3::String128 typed;
    vst3::widen(typed, text);
    double value;
    // The fallback spreads the choices evenly over 0 to 1: the second of three has index 1 and
    // becomes 1 / 2 = 0.5. The lower bound of 1 on the divisor keeps a single choice at 0 instead
    // of dividing by zero.
    if (controller_->getParamValueByString(info.id, typed, value) != vst3::kResultOk) {
        const Names choices = textsOf(info.id, info.stepCount ? info.stepCount : choiceProbes);
        value =
            double(choose(vst3::narrow(info.title), text, choices)) / std::max<double>(1, choices.size() - 1);
    }
    controller_->setParamNormalized(info.id, value);
}

std::vector<std::string> Plugin::presets() const {
    const vst3::ParameterInfo info = parameter(presetTitle);
    return textsOf(info.id, info.stepCount);
}

void Plugin::loadPreset(std::string_view name) {
    set(presetTitle, name);
}

State Plugin::state() const {
    MemoryStream stream;
    require(component_->getState(&stream) == vst3::kResultOk, "to save its state");
    return stream.bytes();
}

bool Plugin::setState(State state) {
    // A refusal is returned rather than thrown, unlike in state().
    MemoryStream stream(std::move(state));
    return component_->setState(&stream) == vst3::kResultOk;
}

std::string Plugin::textOf(ParamID id, double value) const {
    // Zeroed, so the text is empty if the controller writes nothing.
    vst3::String128 text{};
    controller_->getParamStringByValue(id, value, text);
    return vst3::narrow(text);
}

// Samples steps + 1 evenly spaced values, both ends included: 4 steps read 0, 0.25, 0.5, 0.75 and
// 1. With 0 steps only the value 0 is read, and the result is never empty.
Names Plugin::textsOf(ParamID id, int steps) const {
    Names texts;
    for (int step = 0; step <= steps; ++step)
        texts.push_back(textOf(id, double(step) / std::max(steps, 1)));
    // Only neighbouring repeats are merged. This is what shrinks the 101 probed texts of a list to
    // one entry for each run of equal texts.
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

} // namespace host
