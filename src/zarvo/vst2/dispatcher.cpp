#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/string.h"
#include "zarvo/vst2/client.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace zarvo::vst2 {
namespace {

VST2Client& instanceOf(AEffect* effect) {
    return *static_cast<VST2Client*>(effect->object);
}

constexpr std::uint64_t maskOf(std::initializer_list<int> opcodes) {
    std::uint64_t mask = 0;
    for (const int opcode : opcodes)
        mask |= std::uint64_t(1) << opcode;
    return mask;
}

/// The opcodes with an answer. Any other gets 0 without a look at its arguments.
constexpr std::uint64_t answeredOpcodes = maskOf({
    effClose,
    effSetProgram,
    effGetProgram,
    effSetProgramName,
    effGetProgramName,
    effGetParamLabel,
    effGetParamDisplay,
    effGetParamName,
    effSetSampleRate,
    effSetBlockSize,
    effMainsChanged,
    effEditGetRect,
    effEditOpen,
    effEditClose,
    effIdentify,
    effGetChunk,
    effSetChunk,
    effProcessEvents,
    effCanBeAutomated,
    effString2Parameter,
    effGetNumProgramCategories,
    effGetProgramNameIndexed,
    effGetInputProperties,
    effGetOutputProperties,
    effGetPlugCategory,
    effSetSpeakerArrangement,
    effSetBypass,
    effGetEffectName,
    effGetVendorString,
    effGetProductString,
    effCanDo,
    effGetVstVersion,
});
static_assert(answeredOpcodes == 0x409B40E3FC0FDFE);

constexpr std::intptr_t identity = 'N' << 24 | 'v' << 16 | 'E' << 8 | 'f';
constexpr std::intptr_t interfaceVersion = 2400;

std::intptr_t dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                         void* ptr, float opt) {
    if (opcode < 0 || opcode >= 64 || !(answeredOpcodes >> opcode & 1))
        return 0;
    const FPControl guard;
    VST2Client* instance = &instanceOf(effect);
    const std::intptr_t result = instance->dispatch(opcode, index, value, ptr, opt);
    if (opcode == effClose) {
        effect->object = nullptr;
        instance->letGo();
    }
    return result;
}

void processReplacing(AEffect* effect, float** inputs, float** outputs, std::int32_t frames) {
    instanceOf(effect).processReplacing(inputs, outputs, frames);
}

void processDoubleReplacing(AEffect* effect, double** inputs, double** outputs, std::int32_t frames) {
    instanceOf(effect).processDoubleReplacing(inputs, outputs, frames);
}

void processAccumulating(AEffect* effect, float** inputs, float** outputs, std::int32_t frames) {
    instanceOf(effect).processAccumulating(inputs, outputs, frames);
}

void setParameter(AEffect* effect, std::int32_t index, float value) {
    instanceOf(effect).setParameter(index, value);
}

float getParameter(AEffect* effect, std::int32_t index) {
    return instanceOf(effect).getParameter(index);
}

std::int32_t uniqueIDOf(std::string_view characters) {
    std::uint32_t id = 0;
    for (const char c : characters.substr(0, 4))
        id = id << 8 | std::uint8_t(c);
    return std::int32_t(id);
}

/// What a parameter shows, in as many characters as a display holds.
std::string displayOf(const Parameter& parameter) {
    // The parameter pads its field with zeros, which the host's buffer is spared.
    char display[paramDisplaySize] = {};
    parameter.toDisplayN(display);
    const std::string_view field(display, paramDisplaySize);
    return std::string(field.substr(0, field.find('\0')));
}

} // namespace

void copyToHost(void* ptr, std::size_t size, std::string_view text) {
    if (size == 0) // no room even for the terminator
        return;
    auto* buffer = static_cast<char*>(ptr);
    buffer[text.copy(buffer, size - 1)] = '\0';
}

AEffect* createEffect(HostCallback host, ClientFactory createClient) {
    if (!host)
        return nullptr;
    const FPControl guard;
    return mallocNew<VST2Client>(createClient(), host).release()->effect();
}

VST2Client::VST2Client(Owned<Client> client, HostCallback host)
    : host_(host, &effect_), client_(std::move(client)), buffers_(*client_) {
    const PluginInfo& info = client_->pluginInfo();
    const PluginVersion version = info.publicVersion;
    effect_.magic = effectMagic;
    effect_.dispatcher = dispatcher;
    effect_.process = vst2::processAccumulating;
    effect_.setParameter = vst2::setParameter;
    effect_.getParameter = vst2::getParameter;
    effect_.processReplacing = vst2::processReplacing;
    effect_.processDoubleReplacing = vst2::processDoubleReplacing;
    effect_.numPrograms = client_->presetBank().numPresets();
    effect_.numParams = client_->numParams();
    effect_.numInputs = client_->maxInputs();
    effect_.numOutputs = client_->maxOutputs();
    effect_.flags = effFlagsCanReplacing | effFlagsProgramChunks | effFlagsCanDoubleReplacing |
                    (info.hasGUI ? effFlagsHasEditor : 0) | (info.isSynth ? effFlagsIsSynth : 0);
    effect_.initialDelay = client_->latencySamples(sampleRate_);
    effect_.ioRatio = 1;
    effect_.object = this;
    effect_.uniqueID = uniqueIDOf(info.pluginUniqueID);
    effect_.version = version.major * 1000 + version.minor * 100 + version.patch * 10;
    std::memset(effect_.future, 0xFF, sizeof effect_.future);

    chooseLegalIO(client_->maxInputs(), client_->maxOutputs());
    postResetMessage();
    client_->setHostCommand(&host_);
    if (info.receivesMIDI)
        host_.call(audioMasterWantMidi, 0, 1);
}

VST2Client::~VST2Client() {
    client_.reset(); // with its editor, which may still talk to the host
}

Hold VST2Client::hold() {
    ++holders_;
    return {this, [](VST2Client* instance) { instance->letGo(); }};
}

void VST2Client::letGo() {
    if (--holders_ == 0)
        DestroyFree{}(this);
}

// Taken only while the editor is open, which is before effClose.
Hold VSTHostFromClientPOV::hold() {
    return instanceOf(effect_).hold();
}

std::intptr_t VST2Client::dispatch(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                                   float opt) {
    const PluginInfo& info = client_->pluginInfo();
    switch (opcode) {
    case effSetProgram:
    case effGetProgram:
    case effSetProgramName:
    case effGetProgramName:
    case effGetProgramNameIndexed: return dispatchProgram(opcode, index, value, ptr);
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
    case effCanBeAutomated:
    case effString2Parameter: return dispatchParameter(opcode, index, ptr);
    case effEditGetRect:
    case effEditOpen:
    case effEditClose: return info.hasGUI ? dispatchEditor(opcode, ptr) : 0;
    case effSetSampleRate:
        // A rate that is no number would size the engine's buffers by nothing sensible, so it is not taken.
        if (!std::isfinite(opt))
            return 0;
        sampleRate_ = opt;
        postResetMessage();
        return 0;
    case effSetBlockSize:
        if (value < 0)
            return 1;
        maxFrames_ = int(value);
        postResetMessage();
        return 0;
    case effMainsChanged:
        if (value != 0)
            effect_.initialDelay = client_->latencySamples(sampleRate_);
        else
            postResetMessage();
        return 0;
    case effIdentify: return identity;
    case effGetChunk: return ptr ? saveChunk(ptr) : 0;
    case effSetChunk:
        return ptr && value >= 0 &&
               client_->presetBank().loadStateChunk(
                   {static_cast<const std::uint8_t*>(ptr), std::size_t(value)});
    case effProcessEvents:
        if (!ptr)
            return 0;
        receiveEvents(static_cast<const VstEvents*>(ptr));
        return 1;
    case effGetNumProgramCategories: return 1;
    case effGetInputProperties: return describePin(index, ptr, client_->maxInputs(), "Input");
    case effGetOutputProperties: return describePin(index, ptr, client_->maxOutputs(), "Output");
    case effGetPlugCategory: return info.isSynth ? 2 : 1;
    case effSetSpeakerArrangement: {
        const auto* inputs = reinterpret_cast<const VstSpeakerArrangementHead*>(value);
        const auto* outputs = static_cast<const VstSpeakerArrangementHead*>(ptr);
        if (!inputs || !outputs)
            return 1;
        chooseLegalIO(inputs->numChannels, outputs->numChannels);
        postResetMessage();
        return 0; // hosts have long taken this for an answer, whatever was chosen
    }
    case effGetEffectName: return ptr ? (copyToHost(ptr, effectNameSize, info.pluginName), 1) : 0;
    case effGetVendorString: return ptr ? (copyToHost(ptr, vendorStringSize, info.vendorName), 1) : 0;
    case effGetProductString:
        if (!ptr)
            return 0;
        std::snprintf(static_cast<char*>(ptr), productStringSize, "%.*s %.*s", int(info.vendorName.size()),
                      info.vendorName.data(), int(info.pluginName.size()), info.pluginName.data());
        return 1;
    case effCanDo: return ptr ? canDo(static_cast<const char*>(ptr)) : 0;
    case effGetVstVersion: return interfaceVersion;
    default: // effClose, whose work the caller does, and effSetBypass, which the host does
        return 0;
    }
}

std::intptr_t VST2Client::dispatchProgram(std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                          void* ptr) {
    PresetBank& bank = client_->presetBank();
    const int current = bank.currentPresetIndex();
    switch (opcode) {
    case effSetProgram:
        if (value >= 0 && value < bank.numPresets())
            bank.loadPresetFromHost(int(value));
        return 0;
    case effGetProgram: return current;
    case effSetProgramName:
        if (ptr && bank.isValidPresetIndex(current))
            bank.setPresetName(current, static_cast<const char*>(ptr));
        return 0;
    case effGetProgramName:
        if (ptr && bank.isValidPresetIndex(current))
            copyToHost(ptr, programNameSize, bank.presetName(current));
        return 0;
    default: { // effGetProgramNameIndexed
        if (!ptr || !bank.isValidPresetIndex(index))
            return 0;
        const std::string name = bank.presetName(index);
        copyToHost(ptr, programNameSize, name);
        return !name.empty();
    }
    }
}

std::intptr_t VST2Client::dispatchParameter(std::int32_t opcode, std::int32_t index, void* ptr) {
    // A host that asks for a text without giving a buffer gets nothing written, as with every other text.
    const bool writesText =
        opcode == effGetParamLabel || opcode == effGetParamDisplay || opcode == effGetParamName;
    if (writesText && !ptr)
        return 0;
    const bool isValid = client_->isValidParamIndex(index);
    switch (opcode) {
    case effGetParamLabel:
        copyToHost(ptr, paramLabelSize, isValid ? client_->param(index).label() : "");
        return 0;
    case effGetParamDisplay:
        copyToHost(ptr, paramDisplaySize, isValid ? displayOf(client_->param(index)) : "");
        return 0;
    case effGetParamName:
        copyToHost(ptr, paramNameSize, isValid ? client_->param(index).name() : "");
        return 0;
    case effCanBeAutomated: return isValid && client_->param(index).isAutomatable();
    default: // effString2Parameter
        return isValid && ptr && applyParameterText(index, static_cast<const char*>(ptr));
    }
}

bool VST2Client::applyParameterText(int index, const char* text) {
    // Hosts send the normalised value as it stands in the text, and sometimes text that is none. It reads
    // as the C library would in its own locale, whatever the host's locale and system.
    std::string_view number(text);
    number.remove_prefix(std::min(number.find_first_not_of(" \t\n\v\f\r"), number.size()));
    const auto normalized = float(parseNumberLiteral(number, NumberMode::floating).value);
    if (!std::isfinite(normalized))
        return false;
    client_->setParameterFromHost(index, std::clamp(normalized, 0.f, 1.f));
    return true;
}

std::intptr_t VST2Client::dispatchEditor(std::int32_t opcode, void* ptr) {
    if (opcode == effEditGetRect && !ptr)
        return 0;
    ScopedLock lock(editorMutex_);
    if (opcode == effEditClose) {
        if (IGraphics* editor = client_->graphics())
            editor->closeUI();
        return 1;
    }
    IGraphics* editor = client_->createGraphicsLazily();
    if (opcode == effEditOpen) {
        if (editor)
            editor->openUI(ptr, nullptr, client_.get(), GraphicsBackend::platformDefault);
        return 1;
    }
    if (!editor)
        return 0;
    int width = 0, height = 0;
    // This host shows the editor at the size it asked for last, not the one it has.
    if (host_.getDAW() == DAW::obsStudio)
        editor->getDesiredGUISize(width, height);
    else
        editor->getGUISize(width, height);
    editorRect_ = {0, 0, std::int16_t(height), std::int16_t(width)};
    *static_cast<ERect**>(ptr) = &editorRect_;
    return 1;
}

std::intptr_t VST2Client::describePin(std::int32_t index, void* ptr, int count, const char* stem) const {
    if (!ptr || index < 0 || index >= count)
        return 0;
    auto& pin = *static_cast<VstPinProperties*>(ptr);
    pin.flags = index % 2 == 0 ? kVstPinIsActive | kVstPinIsStereo : kVstPinIsActive;
    std::snprintf(pin.label, sizeof pin.label, "%s %d", stem, int(index));
    return 1;
}

std::intptr_t VST2Client::canDo(std::string_view feature) const {
    const PluginInfo& info = client_->pluginInfo();
    const auto isOneOf = [&](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), feature) != names.end();
    };
    return feature == "receiveVstTimeInfo" ||
           (info.sendsMIDI && isOneOf({"sendVstEvents", "sendVstMidiEvent", "sendVstMidiEvents"})) ||
           (info.receivesMIDI &&
            isOneOf({"receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents"}));
}

std::intptr_t VST2Client::saveChunk(void* ptr) {
    // The host reads the bytes until it asks again or closes the instance.
    Vec<std::uint8_t> chunk;
    client_->presetBank().writeStateChunk(chunk);
    lastChunk_ = std::move(chunk);
    *static_cast<void**>(ptr) = lastChunk_.data();
    return std::intptr_t(lastChunk_.size());
}

void VST2Client::receiveEvents(const VstEvents* events) {
    for (int i = 0; i < events->numEvents; ++i) {
        const VstEvent* event = events->events[i];
        if (!event || event->type != kVstMidiType)
            continue;
        const auto& midi = *reinterpret_cast<const VstMidiEvent*>(event);
        AudioThreadMessage message;
        message.type = AudioThreadMessage::midi;
        message.sampleRate = NAN;
        message.midiMessage = {midi.deltaFrames, midi.midiData[0], midi.midiData[1], midi.midiData[2]};
        // A host that floods the queue loses the surplus, and does not wait for the audio thread.
        queue_.tryPushBack(message);
    }
}

void VST2Client::chooseLegalIO(int hostInputs, int hostOutputs) {
    layout_ = {hostInputs, hostOutputs, hostInputs, hostOutputs};
    int best = -10000;
    // An exact count weighs most, inputs more than outputs; otherwise the nearest above wins.
    for (const LegalIO io : client_->legalIOs()) {
        const int score = (io.numOutputs == hostOutputs ? 1000 : io.numOutputs - hostOutputs) +
                          (io.numInputs == hostInputs ? 2000 : io.numInputs - hostInputs);
        if (score > best) {
            best = score;
            layout_.usedInputs = io.numInputs;
            layout_.usedOutputs = io.numOutputs;
        }
    }
}

void VST2Client::postResetMessage() {
    queue_.pushBackDroppingOldest({.type = AudioThreadMessage::reset,
                                   .maxFrames = maxFrames_,
                                   .sampleRate = sampleRate_,
                                   .hostInputs = layout_.hostInputs,
                                   .hostOutputs = layout_.hostOutputs,
                                   .usedInputs = layout_.usedInputs,
                                   .usedOutputs = layout_.usedOutputs,
                                   .midiMessage = {}});
}

} // namespace zarvo::vst2
