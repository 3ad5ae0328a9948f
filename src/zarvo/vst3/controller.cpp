/*
 * Answers the host's questions about parameters, units, programs and MIDI controllers, and creates
 * the editor's view. Parameter calls are passed to `parameters_`, by identifier except in
 * `getParameterInfo`, which goes by position. Units and programs present the client's preset bank
 * as one list under one root unit.
 */
#include "zarvo/vst3/client.h"

#include "zarvo/vst3/abi/text.h"
#include "zarvo/vst3/midi.h"

namespace zarvo::vst3 {
namespace {

/// Hosts pair a program list with the parameter that has the same identifier.
constexpr int32 programListID = presetID;

} // namespace

int32 VST3Client::getParameterCount() {
    return parameters_.count();
}

tresult VST3Client::getParameterInfo(int32 index, ParameterInfo& info) {
    return toResult(parameters_.describe(index, info));
}

tresult VST3Client::getParamStringByValue(ParamID id, double value, char16_t* text) {
    char bytes[textCapacity];
    if (!text || !parameters_.format(id, value, bytes))
        return kResultFalse;
    // Writes all 128 units, zeros after the text, so `text` must have room for a full `String128`.
    widen({text, textCapacity}, bytes);
    return kResultOk;
}

tresult VST3Client::getParamValueByString(ParamID id, const char16_t* text, double& value) {
    // Null is handled like text that does not parse: `value` stays as it was and the call reports
    // failure.
    const std::optional<double> parsed = text ? parameters_.parse(id, text) : std::nullopt;
    if (parsed)
        value = *parsed;
    return toResult(parsed.has_value());
}

double VST3Client::normalizedParamToPlain(ParamID id, double value) {
    return parameters_.toPlain(id, value);
}

double VST3Client::plainParamToNormalized(ParamID id, double plain) {
    return parameters_.toNormalized(id, plain);
}

double VST3Client::getParamNormalized(ParamID id) {
    return parameters_.get(id);
}

tresult VST3Client::setParamNormalized(ParamID id, double value) {
    return toResult(parameters_.set(id, value));
}

tresult VST3Client::setComponentHandler(IComponentHandler* handler) {
    host_.setComponentHandler(handler);
    return kResultOk;
}

IPlugView* VST3Client::createView(const char* name) {
    // The null test must come first, as a `string_view` cannot be built from a null pointer.
    if (!client_->pluginInfo().hasGUI || !name || std::string_view(name) != kEditorView)
        return nullptr;
    // The view holds a reference to this instance, which keeps `editor_` alive even if the host
    // lets go of the instance first. `release` hands the view's own reference to the host.
    return makeObject<ZarvoView>(share<IAudioProcessor>(this), editor_).release();
}

tresult VST3Client::getUnitInfo(int32 index, UnitInfo& info) {
    if (index != 0)
        return kResultFalse;
    // Naming the list here ties the presets to the root unit, and through the shared identifier to
    // the preset parameter.
    info = {kRootUnitId, kNoParentUnitId, u"Root Unit", programListID};
    return kResultOk;
}

tresult VST3Client::getProgramListInfo(int32, ProgramListInfo& info) {
    info = {programListID, u"Factory Presets", client_->presetBank().numPresets()};
    return kResultOk;
}

tresult VST3Client::getProgramName(int32 list, int32 program, String128& name) {
    const PresetBank& bank = client_->presetBank();
    // The index comes from the host, so it is checked before the bank is asked for a name.
    if (list != programListID || !bank.isValidPresetIndex(program))
        return kResultFalse;
    widen(name, bank.presetName(program));
    return kResultOk;
}

tresult VST3Client::getUnitByBus(MediaType, BusDirection, int32, int32, int32& unit) {
    unit = kRootUnitId;
    return kResultOk;
}

tresult VST3Client::getMidiControllerAssignment(int32, int16 channel, int16 controller, ParamID& id) {
    const MidiController assigned{channel, controller};
    // `id` is written only for a pair that has a parameter. The bus is ignored, as there is at
    // most one event input.
    if (assigned.exists())
        id = assigned.id();
    return toResult(assigned.exists());
}

} // namespace zarvo::vst3
