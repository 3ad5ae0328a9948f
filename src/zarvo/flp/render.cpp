/*
 * Turns the host's interleaved stereo render into calls on the client, block by block, for effects
 * and generators alike. Tempo, song position, play state and the requested sizes are atomics that
 * the render reads as it goes. Each block takes MIDI in, then a new song position, then audio,
 * then sends MIDI out, so the client has its notes before it makes the sound.
 */
#include "zarvo/flp/client.h"

#include "zarvo/core/fpcontrol.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace zarvo::flp {

int FLPCLient::ProcessEvent(int id, int value, int) {
    if (id == event::tempo)
        tempo_ = std::bit_cast<float>(value);
    return 0;
}

void FLPCLient::Eff_Render(const float* source, float* destination, int length) {
    render(source, destination, length, 2);
}

void FLPCLient::Gen_Render(float* destination, int& length) {
    render(nullptr, destination, length, 0);
}

void FLPCLient::render(const float* source, float* destination, int length, int numInputs) {
    const FPControl guard;
    resetClientIfNeeded(numInputs, 2);
    // A render of 1200 frames with blocks of 512 goes as 512, 512 and 176. `blockFrames_` has to
    // be above 0, or the loop would not advance.
    for (int done = 0; done < length;) {
        const int frames = std::min(blockFrames_, length - done);
        renderBlock(source ? source + 2 * done : nullptr, destination + 2 * done, frames, numInputs);
        done += frames;
    }
}

void FLPCLient::resetClientIfNeeded(int numInputs, int numOutputs) {
    // Each request is read once, so the client, the buffers and the remembered sizes agree even if
    // a request changes meanwhile; the next render picks that up.
    const int blockFrames = requestedBlockFrames_, sampleRate = requestedSampleRate_;
    if (blockFrames == blockFrames_ && sampleRate == sampleRate_)
        return;
    client_->resetFromHost(sampleRate, blockFrames, numInputs, numOutputs);
    blockFrames_ = blockFrames;
    sampleRate_ = sampleRate;
    for (Vec<float>* buffer : {&inputLeft_, &inputRight_, &outputLeft_, &outputRight_})
        buffer->resize(blockFrames);
    hostCommand_->reportLatency(client_->latencySamples(sampleRate));
}

void FLPCLient::renderBlock(const float* source, float* destination, int frames, int numInputs) {
    if (client_->pluginInfo().receivesMIDI)
        passMIDIToClient();
    // The flag is cleared before the position is read, so a change flagged in between is taken up
    // by the next block. The position starts as NaN, which the check below keeps out of the
    // integer conversion.
    if (positionChanged_.exchange(false)) {
        const double position = samplesPerTick_ * songPositionInTicks_;
        if (std::isfinite(position))
            positionInSamples_ = std::int64_t(position);
    }
    if (client_->pluginInfo().sendsMIDI)
        client_->beginMIDIBlock();

    if (isDisabled_) {
        if (source)
            std::copy_n(source, 2 * frames, destination);
        else
            std::fill_n(destination, 2 * frames, 0.f);
    } else {
        for (int i = 0; i < frames; ++i) {
            // The outputs start as a copy of the input, so what the client leaves unwritten is not
            // the last block's sound.
            outputLeft_[i] = inputLeft_[i] = source ? source[2 * i] : 0.f;
            outputRight_[i] = inputRight_[i] = source ? source[2 * i + 1] : 0.f;
        }
        const float* inputs[]{inputLeft_.data(), inputRight_.data()};
        float* outputs[]{outputLeft_.data(), outputRight_.data()};
        client_->processAudioFromHost(std::span(inputs).first(numInputs), outputs, frames,
                                      {tempo_, positionInSamples_, isPlaying_});
        for (int i = 0; i < frames; ++i) {
            destination[2 * i] = outputLeft_[i];
            destination[2 * i + 1] = outputRight_[i];
        }
    }

    if (client_->pluginInfo().sendsMIDI)
        passMIDIToHost();
    positionInSamples_ += frames;
}

void FLPCLient::passMIDIToClient() {
    const ScopedLock lock(pendingMIDIMutex_);
    for (const MidiMessage message : pendingMIDI_)
        client_->enqueueMIDIFromHost(message);
    pendingMIDI_.clear();
}

void FLPCLient::passMIDIToHost() {
    for (const MidiMessage message : client_->outgoingMIDI()) {
        const int bytes = message.length();
        if (bytes == 0)
            continue;
        const std::uint32_t data2 = bytes == 3 ? message.data2 : 0;
        // Status 0x90 with data bytes 60 and 100 becomes 0x643C90.
        hostCommand_->sendMIDIMessage(message.status | std::uint32_t(message.data1) << 8 | data2 << 16);
    }
}

} // namespace zarvo::flp
