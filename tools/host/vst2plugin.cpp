/*
 * Loads a VST2 library, drives its single effect and records the edits it reports. Most requests
 * go through dispatch as opcodes, while audio and parameter values use the effect's own function
 * pointers. Control also flows back: the library calls the static callback, which finds this
 * object through the effect's user field and adds to edits_ under a mutex, for takeEdits to
 * collect. start has to come before render, which relies on the setup it announces.
 */
#include "host/vst2plugin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace host {
namespace {

using namespace vst2;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

Vst2Plugin::Vst2Plugin(const std::string& path, std::string hostName)
    : library_(path), hostName_(std::move(hostName)) {
    using Entry = AEffect*(HostCallback);
    Entry* entry = library_.find<Entry>("VSTPluginMain");
    if (!entry)
        throw std::runtime_error(path + ": not a VST2 library");
    effect_ = entry(callback);
    // The magic number is checked before anything else in the record is used.
    if (!effect_ || effect_->magic != effectMagic)
        throw std::runtime_error(path + ": gives no effect");
    // Lets the static callback find its way back to this object. Calls that arrive earlier see no
    // owner.
    effect_->user = this;
}

Vst2Plugin::~Vst2Plugin() {
    // Runs while library_ is still loaded, as members are destroyed only after this body.
    dispatch(effClose);
}

std::intptr_t Vst2Plugin::dispatch(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                                   float opt) const {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string Vst2Plugin::text(std::int32_t opcode, std::int32_t index) const {
    // Zeroed, so an opcode that writes nothing gives an empty string.
    char buffer[256] = {};
    dispatch(opcode, index, 0, buffer);
    return buffer;
}

void Vst2Plugin::start(const Setup& setup) {
    setup_ = setup;
    // Processing is switched off before rate, block size and speakers change, and on again as the
    // last step.
    dispatch(effMainsChanged, 0, 0);
    dispatch(effSetSampleRate, 0, 0, nullptr, float(setup.sampleRate));
    dispatch(effSetBlockSize, 0, setup.maxFrames);
    VstSpeakerArrangementHead inputs{0, setup.inputs}, outputs{0, setup.outputs};
    // The opcode takes two pointers: the input arrangement travels in the integer argument, the
    // output one in ptr.
    dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t>(&inputs), &outputs);
    dispatch(effMainsChanged, 0, 1);
}

Sound Vst2Plugin::render(Sound input) {
    Sound output = Sound::silence(setup_.sampleRate, setup_.outputs, input.frames());
    for (int start = 0; start < input.frames(); start += setup_.maxFrames) {
        std::vector<float*> inputs = input.pointersAt(start), outputs = output.pointersAt(start);
        effect_->processReplacing(effect_, inputs.data(), outputs.data(),
                                  std::min(setup_.maxFrames, input.frames() - start));
    }
    return output;
}

// Asks for each name in turn and returns the first match, so of two equal names the lower index
// wins.
int Vst2Plugin::parameter(std::string_view name) const {
    for (int index = 0; index < effect_->numParams; ++index)
        if (equalIgnoringCase(text(effGetParamName, index), name))
            return index;
    throw std::runtime_error("no parameter " + std::string(name));
}

std::vector<std::string> Vst2Plugin::programs() const {
    std::vector<std::string> names;
    for (int index = 0; index < effect_->numPrograms; ++index)
        names.push_back(text(effGetProgramNameIndexed, index));
    return names;
}

State Vst2Plugin::chunk() const {
    void* bytes = nullptr;
    // The plug-in sets the pointer to memory of its own and returns the size. The bytes are copied
    // at once, and a size of zero or a null pointer gives an empty state.
    const std::intptr_t size = dispatch(effGetChunk, 0, 0, &bytes);
    const auto* start = static_cast<const std::uint8_t*>(bytes);
    return size > 0 && start ? State(start, start + size) : State();
}

bool Vst2Plugin::setChunk(State chunk) {
    return dispatch(effSetChunk, 0, std::intptr_t(chunk.size()), chunk.data()) == 1;
}

Vst2Plugin::Edits Vst2Plugin::takeEdits(int index) {
    Edits edits;
    const std::scoped_lock lock(editsMutex_);
    // The exchange empties the whole list, so reports on other parameters are dropped too. Asking
    // about parameter 3 after a begin, two automates and an end on it returns 1, 2 and 1.
    for (const auto& [opcode, parameter] : std::exchange(edits_, {}))
        if (parameter == index) {
            edits.begins += opcode == audioMasterBeginEdit;
            edits.performs += opcode == audioMasterAutomate;
            edits.ends += opcode == audioMasterEndEdit;
        }
    return edits;
}

std::intptr_t Vst2Plugin::callback(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t,
                                   void* ptr, float) {
    auto* self = effect ? static_cast<Vst2Plugin*>(effect->user) : nullptr;
    if (!self) // still inside the entry point
        return 0;
    switch (opcode) {
    case audioMasterBeginEdit:
    case audioMasterAutomate:
    case audioMasterEndEdit: {
        // The library may report from a thread other than the one that calls takeEdits, so both
        // sides hold the lock.
        const std::scoped_lock lock(self->editsMutex_);
        self->edits_.emplace_back(opcode, index);
        return 1;
    }
    case audioMasterGetProductString:
    case audioMasterGetVendorString:
        // Writes at most 64 bytes with the terminator, so a longer host name is cut to 63
        // characters.
        std::snprintf(static_cast<char*>(ptr), 64, "%s", self->hostName_.c_str());
        return 1;
    // The one ability claimed is sizeWindow, matching the request answered with 1 below.
    case audioMasterCanDo: return std::strcmp(static_cast<const char*>(ptr), "sizeWindow") == 0 ? 1 : 0;
    case audioMasterSizeWindow: return 1;
    default: // no time information, and no MIDI
        return 0;
    }
}

} // namespace host
