/*
 * Turns the client's requests into calls on the host record, each carrying `hostTag_` so that the
 * host knows which instance speaks. Most pass through `tellHost` to the host's dispatcher, while
 * parameter changes and outgoing MIDI have calls of their own.
 */
#include "zarvo/flp/hostcommand.h"

#include <bit>

namespace zarvo::flp {

void FLHostCommand::paramAutomate(int paramIndex, float normalized) {
    host_.onParamChanged(hostTag_, paramIndex, std::bit_cast<std::int32_t>(normalized));
}

bool FLHostCommand::notifyResized() {
    tellHost(hostMessage::editorResized, 0, 0);
    return true;
}

void FLHostCommand::setNumPresets(int count) {
    tellHost(hostMessage::setNumPresets, 0, count);
}

void FLHostCommand::wantsMIDIInput() {
    tellHost(hostMessage::wantMIDIInput, 0, 1);
}

void FLHostCommand::reportLatency(int frames) {
    tellHost(hostMessage::setLatency, 0, frames);
}

void FLHostCommand::disableIdleNotifications() {
    tellHost(hostMessage::wantIdle, 0, 0);
}

void FLHostCommand::enableMIDIOut() {
    tellHost(hostMessage::activateMIDIOut, 0, 0);
}

void FLHostCommand::sendMIDIMessage(std::uint32_t message) {
    host_.midiOut(hostTag_, message);
}

void FLHostCommand::getMixingTimeInTicks(double& first, double& second) {
    // The host fills the pair through this address and has to do so before the call returns, since
    // the array is gone afterwards.
    double time[2] = {0, 0};
    tellHost(hostMessage::getMixingTime, hostMessage::songPositionInTicks, reinterpret_cast<intptr>(time));
    first = time[0];
    second = time[1];
}

intptr FLHostCommand::tellHost(int message, intptr index, intptr value) {
    return host_.dispatcher(hostTag_, message, index, value);
}

} // namespace zarvo::flp
