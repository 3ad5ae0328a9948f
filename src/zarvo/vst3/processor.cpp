/*
 * Runs each block of the host through the client in slices. `process` first settles the
 * conditions, since the slice length depends on them, then collects time, events and automation,
 * and only then renders. Automation is stored in `ramps_` for the whole block and applied at the
 * start of each slice and once more at the end. Settings from other threads arrive through atomics
 * and are picked up in `resetIfNeeded` and `targetOf`.
 */
#include "zarvo/vst3/processor.h"

#include "zarvo/vst3/midi.h"

namespace zarvo::vst3 {
namespace {

/// The channels of a block's first input or output bus.
HostChannels<float> channelsOf(const AudioBusBuffers* buses, int32 busCount) {
    if (!buses || busCount <= 0)
        return {};
    return {buses[0].channelBuffers32, buses[0].numChannels};
}

} // namespace

// The client's largest layout stands in until the host brings a legal one. The ramps have room for
// Bypass, Preset and each of the client's parameters.
BlockProcessor::BlockProcessor(Client& client, PublishedParameters& parameters)
    : client_(client),
      parameters_(parameters), conditions_{.layout = {client.maxInputs(), client.maxOutputs()}},
      buffers_(client), ramps_(PublishedParameters::firstClientPosition + client.numParams()) {}

void BlockProcessor::setup(float sampleRate, int maxFrames) {
    sampleRate_ = sampleRate;
    maxFrames_ = maxFrames;
}

void BlockProcessor::process(const ProcessData& data) {
    const auto inputs = channelsOf(data.inputs, data.numInputs);
    const auto outputs = channelsOf(data.outputs, data.numOutputs);
    resetIfNeeded({inputs.count, outputs.count});

    const int sliceFrames = buffers_.sliceFrames(conditions_.maxFrames);
    // Rounds up: 1000 samples in slices of 256 make 999 / 256 + 1 = 4, the last one short. A block
    // without samples has no slices.
    const int slices = data.numSamples > 0 ? (data.numSamples - 1) / sliceFrames + 1 : 0;
    updateTimeInfo(data.processContext);
    receiveEvents(data.inputEvents);
    ramps_.beginBlock(slices, sliceFrames);
    receiveAutomation(data.inputParameterChanges);
    if (client_.pluginInfo().sendsMIDI)
        client_.beginMIDIBlock();

    forEachSlice(data.numSamples, sliceFrames, [&](int start, int frames) {
        applyAutomation(start / sliceFrames);
        buffers_.gather(conditions_.layout, inputs, outputs, start, frames);
        processSlice(frames);
    });
    // Brings every automated parameter to its value at the end of the block. In a block without
    // samples this is the only application, and it is how settings sent that way arrive.
    applyAutomation(slices);
    sendEvents(data.outputEvents);
}

void BlockProcessor::resetIfNeeded(LegalIO hostLayout) {
    // The client only ever runs a layout of its own. Keeping the last one also spares it a reset for the
    // blocks without buses in which hosts deliver settings.
    const bool isLegal = client_.isLegalIO(hostLayout.numInputs, hostLayout.numOutputs);
    // Read once, so that the test and the value used agree even if `setup` runs meanwhile.
    const int announced = maxFrames_;
    const Conditions now{sampleRate_, announced > 0 ? announced : buffers_.sliceFrames(),
                         isLegal ? hostLayout : conditions_.layout};
    // The exchange stands first so that it happens at every block: a request is used up by the
    // reset it causes, and one made during that reset waits for the next block.
    if (!resetRequested_.exchange(false) && now == conditions_)
        return;
    conditions_ = now;
    client_.resetFromHost(now.sampleRate, buffers_.sliceFrames(now.maxFrames), now.layout.numInputs,
                          now.layout.numOutputs);
}

void BlockProcessor::updateTimeInfo(const ProcessContext* context) {
    if (!context)
        return;
    // Without a valid tempo the last known one stays in use.
    if (context->state & ProcessContext::kTempoValid)
        time_.tempo = context->tempo;
    time_.timeInSamples = context->projectTimeSamples;
    time_.hostIsPlaying = context->state & ProcessContext::kPlaying;
}

void BlockProcessor::receiveEvents(IEventList* events) {
    if (!events || !client_.pluginInfo().receivesMIDI)
        return;
    for (int32 index = 0, count = events->getEventCount(); index < count; ++index)
        if (Event event; events->getEvent(index, event) == kResultOk)
            if (const auto message = toMidiMessage(event))
                client_.enqueueMIDIFromHost(*message);
}

void BlockProcessor::receiveAutomation(IParameterChanges* changes) {
    for (int32 index = 0, count = changes ? changes->getParameterCount() : 0; index < count; ++index) {
        IParamValueQueue* queue = changes->getParameterData(index);
        if (!queue)
            continue;
        const ParamID id = queue->getParameterId();
        // Controllers become messages at the offsets of their points, without ramps, so the audio
        // thread does not touch the values that `PublishedParameters` keeps for them.
        if (parameters_.kindOf(id) == PublishedParameters::Kind::midiController) {
            forEachPoint(*queue, [&](int offset, double value) {
                client_.enqueueMIDIFromHost(MidiController::of(id).message(offset, value));
            });
        } else if (const std::optional<ParamID> target = targetOf(id)) {
            ramps_.add(*target, parameters_.get(*target), *queue);
        }
    }
}

std::optional<ParamID> BlockProcessor::targetOf(ParamID id) const {
    // When the host counts positions, 5 means the client's parameter 3. Bypass and Preset are
    // still recognised by identifier, and a position outside the client's range is dropped.
    if (!isIndexAddressed_ || id == bypassID || id == presetID)
        return id;
    const ParamID index = id - PublishedParameters::firstClientPosition;
    return client_.isValidParamIndex(int(index)) ? std::optional(index) : std::nullopt;
}

void BlockProcessor::applyAutomation(int slice) {
    ramps_.apply(slice, [&](ParamID id, double value) { setParamValue(id, value); });
}

void BlockProcessor::setParamValue(ParamID id, double value) {
    if (parameters_.kindOf(id) == PublishedParameters::Kind::client)
        client_.setParameterFromHost(id, float(value));
    else
        parameters_.set(id, value);
}

void BlockProcessor::processSlice(int frames) {
    // Tested for each slice, so automated bypass takes effect within a block.
    if (parameters_.isBypassed())
        passThrough(frames);
    else
        client_.processAudioFromHost(buffers_.inputs(), buffers_.outputs(), frames, time_, true);
    // Advances under bypass too: after a slice of 256 frames at 48000, the next one starts at
    // 48256.
    time_.timeInSamples += frames;
}

void BlockProcessor::passThrough(int frames) {
    const auto inputs = buffers_.inputs();
    for (std::size_t channel = 0; float* output : buffers_.outputs()) {
        // Outputs beyond the last input are silenced: with one input and two outputs, the second
        // gets zeros.
        if (channel < inputs.size())
            std::copy_n(inputs[channel++], frames, output);
        else
            std::fill_n(output, frames, 0.f);
    }
}

void BlockProcessor::sendEvents(IEventList* events) {
    if (!events)
        return;
    for (const MidiMessage message : client_.outgoingMIDI())
        if (std::optional<Event> event = toEvent(message))
            events->addEvent(*event);
}

} // namespace zarvo::vst3
