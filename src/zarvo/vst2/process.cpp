/*
 * Renders the host's audio blocks through the client and hands the client's MIDI back. A block
 * first empties the message queue, so that a new layout is in place before anything is rendered,
 * then passes through `buffers_` in slices, and ends with the outgoing MIDI. Until a reset message
 * has been taken from the queue, the client renders nothing. Parameter access is no part of a
 * block and sets up a floating-point guard of its own.
 */
#include "zarvo/core/fpcontrol.h"
#include "zarvo/vst2/client.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zarvo::vst2 {

void VST2Client::processReplacing(float** inputs, float** outputs, int frames) {
    process(inputs, outputs, frames, false);
}

void VST2Client::processDoubleReplacing(double** inputs, double** outputs, int frames) {
    process(inputs, outputs, frames, false);
}

void VST2Client::processAccumulating(float** inputs, float** outputs, int frames) {
    process(inputs, outputs, frames, true);
}

template <class Sample>
void VST2Client::process(Sample** inputs, Sample** outputs, int frames, bool accumulates) {
    const FPControl guard;
    processMessages();
    if (!isReset_) { // the first reset found the queue busy, and comes with the next block
        // No layout has arrived yet, so the channel count comes from `effect_`. When accumulating,
        // adding silence means leaving the outputs as they are.
        if (!accumulates)
            HostChannels<Sample>{outputs, effect_.numOutputs}.silence(0, 0, frames);
        return;
    }
    // Read after `processMessages`, which may have just replaced it.
    const Layout layout = audioLayout_;
    const LegalIO used{layout.usedInputs, layout.usedOutputs};
    const HostChannels<Sample> hostInputs{inputs, layout.hostInputs};
    const HostChannels<Sample> hostOutputs{outputs, layout.hostOutputs};
    // With 2 outputs used and 6 on the host's side, channels 0 and 1 are copied and silence starts
    // at channel 2. With only 1 on the host's side, the second rendered channel is dropped.
    const int shared = std::min(used.numOutputs, layout.hostOutputs);

    // Once for the block and not for each slice, as `sendMIDIToHost` collects the messages after
    // the last one.
    if (client_->pluginInfo().sendsMIDI)
        client_->beginMIDIBlock();
    TimeInfo time = hostTimeInfo();
    // A block may be longer than the host announced, or than any was, and goes in slices that the
    // buffers hold. The client renders into them, as the host's outputs may be of another type.
    forEachSlice(frames, sliceFrames_, [&](int start, int slice) {
        buffers_.gather(used, hostInputs, HostChannels<float>{}, start, slice);
        client_->processAudioFromHost(buffers_.inputs(), buffers_.outputs(), slice, time, true);
        // The host gave the position of the block's first frame only. If 1024 frames go in slices
        // of 512, the second is rendered at that position plus 512.
        time.timeInSamples += slice;
        for (int channel = 0; channel < shared; ++channel) {
            Sample* target = hostOutputs.at(channel, start);
            const float* rendered = buffers_.outputs()[channel];
            if (target && accumulates)
                std::transform(rendered, rendered + slice, target, target, std::plus<Sample>());
            else if (target)
                std::copy_n(rendered, slice, target);
        }
        if (!accumulates)
            hostOutputs.silence(used.numOutputs, start, slice);
    });
    // Counted last, because `hostTimeInfo` falls back on this number as the position where the
    // block starts.
    framesProcessed_ += frames;
    sendMIDIToHost();
}

void VST2Client::processMessages() {
    // Messages are handled in the order of the queue, so MIDI that was queued before a reset
    // reaches the client before it.
    for (AudioThreadMessage message; queue_.tryPopFront(message);) {
        if (message.type == AudioThreadMessage::midi) {
            client_->enqueueMIDIFromHost(message.midiMessage);
            continue;
        }
        audioLayout_ = {message.hostInputs, message.hostOutputs, message.usedInputs, message.usedOutputs};
        // The client is told this length below, not the host's maximum, as it is the longest slice
        // that `process` will ask of it.
        sliceFrames_ = buffers_.sliceFrames(message.maxFrames);
        isReset_ = true;
        client_->resetFromHost(message.sampleRate, sliceFrames_, message.usedInputs, message.usedOutputs);
    }
}

TimeInfo VST2Client::hostTimeInfo() {
    TimeInfo time;
    const auto* info =
        reinterpret_cast<const VstTimeInfo*>(host_.call(audioMasterGetTime, 0, kVstTempoValid));
    // Written as a negated comparison so that a sample rate that is not a number is turned down
    // too.
    if (!info || !(info->sampleRate > 0)) {
        time.timeInSamples = framesProcessed_;
        return time;
    }
    // A position that no 64-bit count can hold, not-a-number included, is taken for none.
    const double position = info->samplePos + 0.5;
    time.timeInSamples = std::abs(position) < 0x1p63 ? std::int64_t(position) : framesProcessed_;
    // Otherwise the tempo stays at the default of `TimeInfo`.
    if (info->flags & kVstTempoValid && info->tempo > 0)
        time.tempo = info->tempo;
    time.hostIsPlaying = info->flags & kVstTransportPlaying;
    return time;
}

void VST2Client::sendMIDIToHost() {
    if (!client_->pluginInfo().sendsMIDI)
        return;
    for (const MidiMessage message : client_->outgoingMIDI()) {
        const int kind = message.status >> 4;
        // Lets through the channel messages, 0x8 to 0xE: status 0x95 gives 9 and is sent, while
        // 0xF8 gives 0xF and is skipped.
        if (kind < 0x8 || kind == 0xF)
            continue;
        // Program change (0xC) and channel pressure (0xD) carry one data byte, so the third byte
        // is sent as 0.
        const bool hasTwoDataBytes = kind != 0xC && kind != 0xD;
        VstMidiEvent event{};
        event.type = kVstMidiType;
        event.byteSize = sizeof(VstMidiEvent);
        event.deltaFrames = message.offset;
        event.midiData[0] = message.status;
        event.midiData[1] = message.data1;
        event.midiData[2] = hasTwoDataBytes ? message.data2 : 0;
        // Each message travels in a list of its own. List and event live on the stack for one turn
        // of the loop, so the pointers hold only during the call.
        VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<VstEvent*>(&event);
        host_.call(audioMasterProcessEvents, 0, 0, &events);
    }
}

void VST2Client::setParameter(int index, float value) {
    const FPControl guard;
    // An index out of range is ignored here, and reads as 0 in `getParameter`.
    if (client_->isValidParamIndex(index))
        client_->setParameterFromHost(index, value);
}

float VST2Client::getParameter(int index) const {
    const FPControl guard;
    return client_->isValidParamIndex(index) ? float(client_->param(index).getForHost()) : 0;
}

} // namespace zarvo::vst2
