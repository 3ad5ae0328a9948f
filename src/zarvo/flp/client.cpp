#include "zarvo/flp/client.h"

#include "zarvo/client/params.h"
#include "zarvo/core/binary.h"
#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

namespace zarvo::flp {
namespace {

constexpr std::string_view stateMagic = "ZFL0";
constexpr std::size_t stateHeaderBytes = 8;
// A stored state is read in pieces of this size, so that its length word alone allocates nothing.
constexpr std::uint32_t stateReadBytes = 1 << 16;

constexpr int nameBytes = 256;
// The text of a value and its unit stay below this.
constexpr std::size_t valueWithUnitBytes = 254;

// Messages the host's MIDI output takes, by the high nibble of the status, and how many bytes they hold.
int bytesOfOutgoingMessage(std::uint8_t status) {
    switch (status >> 4) {
    case 0x8:
    case 0x9:
    case 0xA:
    case 0xB:
    case 0xE: return 3;
    case 0xC:
    case 0xD: return 2;
    default: return 0;
    }
}

void copyName(std::string_view name, char* buffer) {
    const std::size_t length = std::min(name.size(), std::size_t(nameBytes - 1));
    std::copy_n(name.data(), length, buffer);
    buffer[length] = 0;
}

} // namespace

FLPCLient* FLPCLient::create(Owned<Client> client, TFruityPlugHost& host, intptr tag) {
    return mallocNew<FLPCLient>(std::move(client), host, tag).release();
}

FLPCLient::FLPCLient(Owned<Client> client, TFruityPlugHost& host, intptr tag)
    : client_(std::move(client)), host_(host), hostCommand_(mallocNew<FLHostCommand>(host, tag)) {
    hostTag = tag;
    client_->setHostCommand(hostCommand_.get());
    // The last free voice is taken first, so the first voice is record 0.
    for (int index = maxVoices - 1; index >= 0; --index)
        freeVoices_[numFreeVoices_++] = index;
    if (client_->pluginInfo().receivesMIDI)
        hostCommand_->wantsMIDIInput();
}

FLPCLient::~FLPCLient() {
    client_.reset();
    hostCommand_.reset();
}

void FLPCLient::DestroyObject() {
    DestroyFree{}(this);
}

intptr FLPCLient::Dispatcher(int message, intptr index, intptr value) {
    const FPControl guard;
    switch (message) {
    case message::showEditor: showEditor(reinterpret_cast<void*>(value)); return 0;
    case message::processMode:
        hostCommand_->setNumPresets(client_->presetBank().numPresets());
        if (client_->pluginInfo().sendsMIDI)
            hostCommand_->enableMIDIOut();
        return 0;
    case message::setBlockSize:
        requestedBlockFrames_ = value > 0 ? int(std::min(value, intptr(maxBlockFrames))) : defaultBlockFrames;
        return 0;
    case message::setSampleRate: requestedSampleRate_ = int(value); return 0;
    case message::setSamplesPerTick: samplesPerTick_ = std::bit_cast<float>(std::int32_t(value)); return 0;
    case message::windowMinMax:
        tellWindowLimits(reinterpret_cast<int*>(index), reinterpret_cast<int*>(value));
        return 0;
    case message::setPreset: applyPreset(int(index)); return 0;
    case message::setEnabled: isDisabled_ = value == 0; return 0;
    case message::setPlaying: isPlaying_ = value != 0; return 0;
    case message::songPositionChanged: {
        double ticks, unused;
        hostCommand_->getMixingTimeInTicks(ticks, unused);
        songPositionInTicks_ = ticks;
        positionChanged_ = true;
        return 0;
    }
    case message::isDiscrete: return isDiscrete(int(index));
    case message::paramInfo: return intptr(client_->numParams()) * 8;
    case message::providesParamInfo: return 1;
    default: return 0;
    }
}

void FLPCLient::showEditor(void* parentWindow) {
    if (!client_->pluginInfo().hasGUI)
        return;
    const ScopedLock lock(editorMutex_);
    if (parentWindow) {
        IGraphics* editor = ensureEditor();
        editorHandle =
            editor ? editor->openUI(parentWindow, nullptr, client_.get(), GraphicsBackend::platformDefault)
                   : nullptr;
    } else {
        if (IGraphics* editor = client_->graphics())
            editor->closeUI();
        editorHandle = nullptr;
    }
}

void FLPCLient::tellWindowLimits(int* limits, int* step) {
    if (!client_->pluginInfo().hasGUI || !limits || !step)
        return;
    const ScopedLock lock(editorMutex_);
    IGraphics* editor = ensureEditor();
    if (!editor)
        return;
    int minWidth = 1, minHeight = 1, maxWidth = 32768, maxHeight = 32768;
    editor->getNearestValidSize(minWidth, minHeight);
    editor->getNearestValidSize(maxWidth, maxHeight);
    limits[0] = minWidth;
    limits[1] = minHeight;
    limits[2] = maxWidth;
    limits[3] = maxHeight;
    step[0] = step[1] = 1;
}

IGraphics* FLPCLient::ensureEditor() {
    return client_->createGraphicsLazily();
}

void FLPCLient::applyPreset(int index) {
    PresetBank& bank = client_->presetBank();
    if (bank.isValidPresetIndex(index))
        bank.applyPresetFromHost(index);
}

intptr FLPCLient::isDiscrete(int index) const {
    if (!client_->isValidParamIndex(index))
        return 0;
    Parameter& param = client_->param(index);
    if (dynamic_cast<BoolParameter*>(&param) || dynamic_cast<IntegerParameter*>(&param))
        return 1;
    if (dynamic_cast<FloatParameter*>(&param))
        return 0;
    fatalError("a parameter of a kind that the FL Studio client does not know");
}

void FLPCLient::GetName(int section, int index, int, char* buffer) {
    if (index < 0 || !buffer)
        return;
    switch (section) {
    case nameSection::paramName:
        if (client_->isValidParamIndex(index))
            copyName(client_->param(index).name(), buffer);
        return;
    case nameSection::paramValue:
        if (client_->isValidParamIndex(index)) {
            const Parameter& param = client_->param(index);
            param.toDisplayN(std::span(buffer, nameBytes));
            const std::size_t length = std::strlen(buffer);
            const std::string_view label = param.label();
            if (!label.empty() && length + label.size() < valueWithUnitBytes)
                copyName(label, buffer + length);
        }
        return;
    case nameSection::presetName:
        if (client_->presetBank().isValidPresetIndex(index))
            copyName(client_->presetBank().presetName(index), buffer);
        return;
    default: return;
    }
}

int FLPCLient::ProcessEvent(int event, int value, int) {
    if (event == event::tempo)
        tempo_ = std::bit_cast<float>(value);
    return 0;
}

int FLPCLient::ProcessParam(int index, int value, int flags) {
    const FPControl guard;
    if (!client_->isValidParamIndex(index))
        return value;
    Parameter& param = client_->param(index);
    const bool fromMIDI = flags & paramFlag::fromMIDI;
    const double controller =
        value * (host_.hostVersion < TFruityPlugHost::increasedMIDIResolutionVersion ? 0x1p-16 : 0x1p-30);
    const bool update = flags & paramFlag::update, get = !update && (flags & paramFlag::get);

    if (auto* boolean = dynamic_cast<BoolParameter*>(&param)) {
        const int result = fromMIDI ? controller >= 0.5 : value;
        if (update)
            boolean->setFromHost(result ? 1.0 : 0.0);
        return get ? int(boolean->value()) : result;
    }
    if (auto* integer = dynamic_cast<IntegerParameter*>(&param)) {
        const int min = integer->minValue(), max = integer->maxValue();
        const int result =
            fromMIDI ? int(std::clamp(std::lround(controller * (max - min) + min), long(min), long(max)))
                     : value;
        if (update)
            integer->setFromHost(max > min ? std::clamp(double(result - min) / (max - min), 0.0, 1.0) : 0.0);
        return get ? integer->value() : result;
    }
    if (auto* continuous = dynamic_cast<FloatParameter*>(&param)) {
        const float plain =
            fromMIDI ? float(continuous->fromNormalized(controller)) : std::bit_cast<float>(value);
        if (update)
            continuous->setFromHost(continuous->toNormalized(plain));
        return get ? std::bit_cast<int>(float(continuous->value())) : value;
    }
    fatalError("a parameter of a kind that the FL Studio client does not know");
}

void FLPCLient::SaveRestoreState(IStream* stream, bool save) {
    if (!stream)
        return;
    const FPControl guard;
    if (save)
        saveState(*stream);
    else
        restoreState(*stream);
}

void FLPCLient::saveState(IStream& stream) {
    state_.clear();
    state_.append(std::span(reinterpret_cast<const std::uint8_t*>(stateMagic.data()), stateMagic.size()));
    state_.append(toBytes(std::int32_t(0), std::endian::little));
    client_->presetBank().writeStateChunk(state_);
    const auto length = toBytes(std::int32_t(state_.size() - stateHeaderBytes), std::endian::little);
    std::copy(length.begin(), length.end(), state_.data() + stateMagic.size());
    std::uint32_t written = 0;
    stream.Write(state_.data(), std::uint32_t(state_.size()), &written);
}

// A state is refused whole: nothing changes unless all of it arrived and the client took it.
void FLPCLient::restoreState(IStream& stream) {
    std::uint8_t header[stateHeaderBytes];
    std::uint32_t done = 0;
    stream.Read(header, sizeof header, &done);
    if (done != sizeof header || std::string_view(reinterpret_cast<const char*>(header), 4) != stateMagic)
        return;
    const std::int32_t length =
        std::int32_t(header[4] | header[5] << 8 | header[6] << 16 | std::uint32_t(header[7]) << 24);
    if (length < 0 || length > maxStateBytes)
        return;

    state_.clear();
    while (state_.size() < std::size_t(length)) {
        const std::size_t start = state_.size();
        const auto wanted = std::uint32_t(std::min(std::size_t(stateReadBytes), std::size_t(length) - start));
        state_.resize(start + wanted);
        done = 0;
        stream.Read(state_.data() + start, wanted, &done);
        state_.resize(start + std::min(done, wanted));
        if (done < wanted)
            break;
    }
    if (state_.size() == std::size_t(length))
        (void)client_->presetBank().loadStateChunk(state_);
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
    for (int done = 0; done < length;) {
        const int frames = std::min(blockFrames_, length - done);
        renderBlock(source ? source + 2 * done : nullptr, destination + 2 * done, frames, numInputs);
        done += frames;
    }
}

void FLPCLient::resetClientIfNeeded(int numInputs, int numOutputs) {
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
        const int bytes = bytesOfOutgoingMessage(message.status);
        if (bytes == 0)
            continue;
        const std::uint32_t data2 = bytes == 3 ? message.data2 : 0;
        hostCommand_->sendMIDIMessage(message.status | std::uint32_t(message.data1) << 8 | data2 << 16);
    }
}

void FLPCLient::MIDIIn(int& message) {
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
