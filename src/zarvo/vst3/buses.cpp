/*
 * Keeps a small table of optional buses, filled from the client's limits and then changed by the
 * host's requests. `rebuild` has to run first, as until then the slots are empty and each count is
 * 0. The public calls that take an index go through `check` before they touch the table, while
 * `arrange` tests the whole request before it changes either direction.
 */
#include "zarvo/vst3/buses.h"

#include "zarvo/vst3/abi/text.h"

#include <bit>

namespace zarvo::vst3 {
namespace {

constexpr int midiInputChannels = 16;
constexpr int midiOutputChannels = 1;

// Each speaker is one bit, so an arrangement of 0b11 has two channels. Only the first arrangement
// counts, as a direction has at most one bus.
int channelsOf(std::span<const SpeakerArrangement> arrangements) {
    return arrangements.empty() ? 0 : std::popcount(arrangements.front());
}

} // namespace

// Running this again overwrites the buses, so an earlier arrangement or activation is lost.
void Buses::rebuild() {
    const PluginInfo& plugin = client_.pluginInfo();
    add(kAudio, kInput, "Audio Input", client_.maxInputs());
    add(kAudio, kOutput, "Audio Output", client_.maxOutputs());
    add(kEvent, kInput, "MIDI Input", plugin.receivesMIDI ? midiInputChannels : 0);
    add(kEvent, kOutput, "MIDI Output", plugin.sendsMIDI ? midiOutputChannels : 0);
}

void Buses::add(MediaType type, BusDirection direction, std::string_view name, int channels) {
    // The slot stays empty, which the other methods treat as a bus that does not exist.
    if (channels == 0)
        return;
    BusRecord bus{true, firstSpeakers(channels), {type, direction, channels, {}, kMain, kDefaultActive}};
    widen(bus.info.name, name);
    buses_[type][direction] = bus;
}

tresult Buses::check(MediaType type, BusDirection direction, int32 index) const {
    // These values come from the host and index the array below, so others must be stopped first.
    if ((type != kAudio && type != kEvent) || (direction != kInput && direction != kOutput))
        return kInvalidArgument;
    return toResult(index == 0 && buses_[type][direction]);
}

int32 Buses::count(MediaType type, BusDirection direction) const {
    return check(type, direction, 0) == kResultOk ? 1 : 0;
}

tresult Buses::describe(MediaType type, BusDirection direction, int32 index, BusInfo& info) const {
    const tresult result = check(type, direction, index);
    if (result == kResultOk)
        info = buses_[type][direction]->info;
    return result;
}

tresult Buses::activate(MediaType type, BusDirection direction, int32 index, bool active) {
    const tresult result = check(type, direction, index);
    if (result == kResultOk)
        buses_[type][direction]->active = active;
    return result;
}

tresult Buses::arrange(std::span<const SpeakerArrangement> inputs,
                       std::span<const SpeakerArrangement> outputs) {
    // The size test also protects `setSpeakers`, which dereferences its slot unchecked: a list of
    // one passes only if that bus exists.
    if (std::ssize(inputs) > count(kAudio, kInput) || std::ssize(outputs) > count(kAudio, kOutput) ||
        !client_.isLegalIO(channelsOf(inputs), channelsOf(outputs)))
        return kResultFalse;
    setSpeakers(kInput, inputs);
    setSpeakers(kOutput, outputs);
    return kResultOk;
}

void Buses::setSpeakers(BusDirection direction, std::span<const SpeakerArrangement> arrangements) {
    // With no arrangement given, the bus keeps its speakers and channel count.
    if (arrangements.empty())
        return;
    BusRecord& bus = *buses_[kAudio][direction];
    bus.speakers = arrangements.front();
    bus.info.channelCount = channelsOf(arrangements);
}

tresult Buses::arrangement(BusDirection direction, int32 index, SpeakerArrangement& speakers) const {
    if (check(kAudio, direction, index) != kResultOk)
        return kInvalidArgument;
    speakers = buses_[kAudio][direction]->speakers;
    return kResultOk;
}

} // namespace zarvo::vst3
