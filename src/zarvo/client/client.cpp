/*
 * Builds a plug-in instance from its product's overrides and carries a host's calls to it: rates
 * and block lengths are brought within bounds, blocks are cut into slices, and MIDI queues keep
 * pace with the slices. `build` must come first, as the other methods read what it fills in. For
 * each host block, `beginMIDIBlock` precedes `processAudioFromHost`. An atomic flag decides which
 * thread may use the editor, and calls towards the host go through `host_`.
 */
#include "zarvo/client/client.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace zarvo {

Client::~Client() {
    // The audio thread holds the flag only for as long as it takes to hand over one record.
    while (graphics_ && !graphicsAcquire()) {
    }
    // The flag stays taken from here on, so any later `graphicsAcquire` answers null.
    if (graphics_) // a host may skip the closing, and the window's threads must stop before the widgets go
        graphics_->closeUI();
    graphics_.reset();
}

void Client::build() {
    info_ = buildPluginInfo();
    legalIOs_ = buildLegalIO();
    params_ = buildParameters();
    for (int i = 0; i < numParams(); ++i)
        assert(param(i).index() == i);

    sliceFrames_ = maxFramesInProcess();
    for (const LegalIO io : legalIOs_) {
        maxInputs_ = std::max(maxInputs_, io.numInputs);
        maxOutputs_ = std::max(maxOutputs_, io.numOutputs);
    }
    // The default state must be captured before `buildPresets`, whose default preset copies it
    // along with the parameters' defaults.
    saveState(defaultExtraState_);
    presetBank_ = mallocNew<PresetBank>(*this, buildPresets());
}

bool Client::isLegalIO(int numInputs, int numOutputs) const {
    return std::ranges::count(legalIOs_, LegalIO{numInputs, numOutputs}) != 0;
}

// Uses the defaults and the state captured by `build`, not the current values, so it gives the
// same preset however the instance has been changed since.
Preset Client::makeDefaultPreset() const {
    Preset preset;
    preset.setName("Default");
    for (const auto& parameter : params_)
        preset.values.push_back(float(parameter->getNormalizedDefault()));
    preset.extraState.append(defaultExtraState_);
    return preset;
}

std::vector<Preset> Client::buildPresets() {
    std::vector<Preset> presets;
    presets.push_back(makeDefaultPreset());
    return presets;
}

// Each parameter keeps its own copy of the pointer, so the parameters must exist already.
void Client::setHostCommand(IHostCommand* host) {
    host_ = host;
    for (const auto& parameter : params_)
        parameter->host_ = host;
}

void Client::resetFromHost(double sampleRate, int maxFrames, int numInputs, int numOutputs) {
    midiIn_.reset();
    midiOut_.reset();
    midiBlockStart_ = 0;
    // NaN is tested first because it would pass through `clamp`, whose comparisons are all false
    // for it.
    sampleRate = std::isnan(sampleRate) ? 48000 : std::clamp(sampleRate, lowestSampleRate, highestSampleRate);
    reset(sampleRate, sliceFrames_ == 0 ? maxFrames : std::min(maxFrames, sliceFrames_), numInputs,
          numOutputs);
}

void Client::processAudioFromHost(std::span<const float*> inputs, std::span<float*> outputs, int frames,
                                  TimeInfo time, bool doNotSplit) {
    // 0 means that any length will do. With `doNotSplit` the caller has to keep to the slice
    // length itself.
    if (doNotSplit || sliceFrames_ == 0)
        return processSlice(inputs, outputs, frames, time);

    while (frames > 0) {
        const int slice = std::min(frames, sliceFrames_);
        processSlice(inputs, outputs, slice, time);
        for (const float*& channel : inputs)
            channel += slice;
        for (float*& channel : outputs)
            channel += slice;
        // With slices of 512, a block of 1000 frames becomes 512 and 488, the second with its
        // pointers and time moved on by 512.
        time.timeInSamples += slice;
        frames -= slice;
    }
}

void Client::processSlice(std::span<const float*> inputs, std::span<float*> outputs, int frames,
                          TimeInfo time) {
    incomingMIDI_.clear();
    // The queue's own position is the base here, which makes the offsets relative to the slice;
    // the outgoing queue below is measured from the start of the block.
    midiIn_.advance(frames, midiIn_.framesElapsed(), incomingMIDI_);
    processAudio(inputs, outputs, frames, time);
    if (info_.sendsMIDI)
        midiOut_.advance(frames, midiBlockStart_, outgoingMIDI_);
}

void Client::sendMIDIMessagesFromUI(std::span<const MidiMessage> messages) {
    ScopedLock lock(midiFromUIMutex_);
    midiFromUI_.append(messages);
}

void Client::beginMIDIBlock() {
    outgoingMIDI_.clear();
    // Noted before any slice advances the queue, as the base for the whole block's offsets.
    midiBlockStart_ = midiOut_.framesElapsed();
    ScopedLock lock(midiFromUIMutex_);
    for (const MidiMessage message : midiFromUI_)
        sendMIDIMessage(message);
    midiFromUI_.clear();
}

IGraphics* Client::createGraphicsLazily() {
    if (!graphics_) {
        graphics_ = createGraphics();
        // Set only after the pointer is stored, so a thread that wins the flag finds the editor
        // complete. If there is no editor, the next call tries again.
        graphicsIsAvailable_ = graphics_ != nullptr;
    }
    return graphics_.get();
}

IGraphics* Client::graphicsAcquire() {
    bool available = true;
    // Only the thread that turns true into false gets the pointer; the others do not even read it.
    return graphicsIsAvailable_.compare_exchange_strong(available, false) ? graphics_.get() : nullptr;
}

bool Client::requestResize(int width, int height) {
    return host_ && host_->requestResize(width, height);
}

void Client::paramValuesChanged() {
    if (host_)
        host_->paramValuesChanged();
}

bool Client::notifyResized() {
    return host_ && host_->notifyResized();
}

DAW Client::getDAW() {
    return host_->getDAW();
}

PluginFormat Client::getPluginFormat() {
    return host_->getPluginFormat();
}

Hold Client::hold() {
    return host_ ? host_->hold() : nullptr;
}

bool Client::runOnUIThread(const std::function<void()>& errand) {
    return host_ && host_->runOnUIThread(errand);
}

} // namespace zarvo
