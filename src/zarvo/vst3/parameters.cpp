/*
 * Presents the client's parameters, together with Bypass, Preset and the MIDI controllers, to the
 * host as one list. Nearly everything here first asks `kindOf` what an identifier stands for and
 * then goes to the matching store: `bypass_`, the client's preset bank, the client's parameter or
 * `midiControllers_`. Only `describe` works by position, and its order must agree with `count`.
 * Preset values pass through `presetSteps` and `presetAt`, so that all methods share one scale.
 */
#include "zarvo/vst3/parameters.h"

#include "zarvo/core/string.h"
#include "zarvo/vst3/abi/text.h"
#include "zarvo/vst3/midi.h"
#include "zarvo/vst3/steps.h"

#include <cstdio>

namespace zarvo::vst3 {
namespace {

ParameterInfo makeInfo(ParamID id, std::string_view title, std::string_view shortTitle, int32 steps,
                       int32 flags) {
    ParameterInfo info{};
    info.id = id;
    widen(info.title, title);
    widen(info.shortTitle, shortTitle);
    info.stepCount = steps;
    info.flags = flags;
    return info;
}

ParameterInfo describeClientParameter(const Parameter& parameter) {
    ParameterInfo info = makeInfo(parameter.index(), parameter.name(), parameter.name(), 0,
                                  parameter.isAutomatable() ? ParameterInfo::kCanAutomate : 0);
    widen(info.units, parameter.label());
    info.defaultNormalizedValue = parameter.getNormalizedDefault();
    return info;
}

ParameterInfo describeMidiController(ParamID id) {
    const auto [channel, number] = MidiController::of(id);
    char title[textCapacity];
    std::snprintf(title, sizeof title, "MIDI CC %d|%d", channel, number);
    return makeInfo(id, title, "", 0, 0);
}

constexpr bool isOn(double value) {
    return value >= 0.5;
}

} // namespace

PublishedParameters::PublishedParameters(Client& client) : client_(client) {
    // The size of this list decides whether controllers exist at all: while it is empty, `count`
    // adds none and `kindOf` recognises none.
    if (client.pluginInfo().receivesMIDI)
        midiControllers_.assign(MidiController::count, 0);
}

// Bypass and Preset are tested before the client's range, so 998 and 999 keep their meaning even
// for a client with that many parameters. `get` and `set` index without further checks and rely on
// the answer given here.
PublishedParameters::Kind PublishedParameters::kindOf(ParamID id) const {
    if (id == bypassID)
        return Kind::bypass;
    if (id == presetID)
        return Kind::preset;
    // The subtraction is unsigned: an identifier below `firstID` wraps to a huge number and fails
    // this one comparison, which therefore checks both ends of the range.
    if (id - MidiController::firstID < midiControllers_.size())
        return Kind::midiController;
    return client_.isValidParamIndex(int(id)) ? Kind::client : Kind::unknown;
}

int32 PublishedParameters::count() const {
    return firstClientPosition + client_.numParams() + int32(midiControllers_.size());
}

bool PublishedParameters::describe(int32 position, ParameterInfo& info) const {
    constexpr int32 bypassFlags =
        ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass;
    if (position < 0 || position >= count())
        return false;
    // With 10 client parameters, position 2 is index 0, position 11 is index 9, and position 12 is
    // index 10, which is no longer the client's and so becomes the first controller.
    const int index = position - firstClientPosition;
    if (position == 0)
        info = makeInfo(bypassID, "Bypass", "Byp", 1, bypassFlags);
    else if (position == 1)
        info = makeInfo(presetID, "Preset", "Pre", presetSteps(), ParameterInfo::kIsProgramChange);
    else if (client_.isValidParamIndex(index))
        info = describeClientParameter(client_.param(index));
    else
        info = describeMidiController(MidiController::firstID + index - client_.numParams());
    return true;
}

double PublishedParameters::get(ParamID id) const {
    switch (kindOf(id)) {
    case Kind::bypass: return bypass_ ? 1 : 0;
    // The fourth of five presets has index 3 on a scale of 4 steps, so the host sees 0.75.
    case Kind::preset: return toNormalized(id, client_.presetBank().currentPresetIndex());
    case Kind::client: return client_.param(id).getForHost();
    case Kind::midiController: return midiControllers_[id - MidiController::firstID];
    default: return 0;
    }
}

bool PublishedParameters::set(ParamID id, double value) {
    const Kind kind = kindOf(id);
    // A value that is not a number changes nothing, yet a known identifier still counts as
    // accepted.
    if (std::isnan(value))
        return kind != Kind::unknown;
    switch (kind) {
    case Kind::bypass: bypass_ = isOn(value); break;
    case Kind::preset:
        // An empty bank has no preset to load; the call still succeeds.
        if (client_.presetBank().numPresets() > 0)
            client_.presetBank().loadPresetFromHost(presetAt(value));
        break;
    case Kind::client: client_.param(id).setFromHost(value); break;
    case Kind::midiController: midiControllers_[id - MidiController::firstID] = value; break;
    default: return false;
    }
    return true;
}

bool PublishedParameters::format(ParamID id, double value, std::span<char> text) const {
    const PresetBank& bank = client_.presetBank();
    switch (kindOf(id)) {
    case Kind::bypass: copyText(text, isOn(value) ? "Yes" : "No"); break;
    case Kind::preset:
        copyText(text, bank.numPresets() > 0 ? bank.presetName(presetAt(value)) : "None");
        break;
    case Kind::client: client_.param(id).stringFromNormalizedValue(value, text); break;
    case Kind::midiController: std::snprintf(text.data(), text.size(), "%2.4f", value); break;
    default: return false;
    }
    return true;
}

std::optional<double> PublishedParameters::parse(ParamID id, const char16_t* text) const {
    // Bypass and Preset cannot be set from text: they share the empty answer with unknown
    // identifiers.
    switch (kindOf(id)) {
    case Kind::client: return client_.param(id).normalizedValueFromString(narrow(text));
    case Kind::midiController:
        return parseNumberLiteral(narrow(text, textCapacity - 1), NumberMode::floating).value;
    default: return std::nullopt;
    }
}

// The client's parameters show the host their normalised value as their plain one.
double PublishedParameters::toPlain(ParamID id, double value) const {
    switch (kindOf(id)) {
    case Kind::bypass: return isOn(value) ? 1 : 0;
    case Kind::preset: return presetAt(value);
    case Kind::unknown: return 0;
    default: return value;
    }
}

double PublishedParameters::toNormalized(ParamID id, double plain) const {
    switch (kindOf(id)) {
    // With one preset or none there are no steps, and the test avoids a division by zero.
    case Kind::preset: return presetSteps() > 0 ? plain / presetSteps() : 0;
    case Kind::unknown: return 0;
    default: return plain;
    }
}

// Steps lie between presets: five presets make 4, while one or none makes 0. The host learns this
// number from `describe`.
int PublishedParameters::presetSteps() const {
    return std::max(0, client_.presetBank().numPresets() - 1);
}

int PublishedParameters::presetAt(double value) const {
    return stepAt(value, presetSteps());
}

} // namespace zarvo::vst3
