#include "zarvo/flp/client.h"

#include "zarvo/core/log.h"

#include <cmath>

namespace zarvo::flp {

// Only a client that takes MIDI has its messages collected by the render, so only its messages are kept.
void FLPCLient::MIDIIn(int& message) {
    if (!client_->pluginInfo().receivesMIDI)
        return;
    const auto word = std::uint32_t(message);
    const ScopedLock lock(pendingMIDIMutex_);
    pendingMIDI_.pushBack({0, std::uint8_t(word), std::uint8_t(word >> 8), std::uint8_t(word >> 16)});
}

TVoiceHandle FLPCLient::TriggerVoice(TVoiceParams* parameters, intptr tag) {
    if (!parameters)
        return 0;
    const float cents = parameters->initLevels.pitch;
    if (!(cents >= -50 && cents < 12750))
        return 0;
    const int note = int(std::lround(cents / 100));
    if (note < 0 || note > 127)
        return 0;
    ++noteSerial_;
    if (numFreeVoices_ == 0)
        return 0;
    const int index = freeVoices_[--numFreeVoices_];
    voices_[index] = {true, parameters, tag, noteSerial_, note};
    const float velocity = parameters->initLevels.vol * 128;
    const int velocityByte = velocity >= 127 ? 127 : velocity >= 1 ? int(velocity) : 1;
    client_->enqueueMIDIFromHost({0, 0x90, std::uint8_t(note), std::uint8_t(velocityByte)});
    return index + 1;
}

// A handle that the client never gave, or one of a voice already ended, ends nothing.
void FLPCLient::endVoice(TVoiceHandle handle) {
    if (handle < 1 || handle > maxVoices)
        return;
    const int index = int(handle - 1);
    Voice& voice = voices_[index];
    if (!voice.isActive)
        return;
    client_->enqueueMIDIFromHost({0, 0x80, std::uint8_t(voice.note), 0});
    voice.isActive = false;
    freeVoices_[numFreeVoices_++] = index;
}

int FLPCLient::Voice_ProcessEvent(TVoiceHandle, int event, int, int) {
    if (event != 0)
        debugLogf("TODO Voice_ProcessEvent %d\n", event);
    return 0;
}

} // namespace zarvo::flp
