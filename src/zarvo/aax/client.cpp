/*
 * Adapts a `Client` to the host's parameter, state and render calls. Text IDs are resolved to
 * client parameter indices, with the bypass kept here as an extra parameter that the client never
 * sees. Rendering starts in `StaticRenderAudio`, which finds each instance through the address
 * that `ResetFieldData` stored; `RenderAudio` then resets the client if needed, queues MIDI,
 * renders slices into scratch buffers and posts outgoing MIDI. The bypass, the reset request and
 * the change count are atomics, because the audio thread and other threads share them.
 */
#include "zarvo/aax/client.h"

#include "zarvo/client/discreteparams.h"
#include "zarvo/core/fpcontrol.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zarvo::aax {
namespace {

constexpr std::string_view bypassID = "MasterBypassID", bypassName = "Master Bypass";
constexpr int bypassSteps = 2, continuousSteps = 2048;
constexpr std::size_t valueTextBytes = 32;

/// Host index 0; every other resolved ID is a client parameter's index.
constexpr int bypassIndex = -1, unknownID = -2;

/// A client parameter's ID, which lasts as long as the object.
struct DecimalID {
    // The longest `int` takes 11 characters and a terminator, so 16 bytes hold any index. The text
    // lives inside the object: a temporary's `text` is valid only until the end of the full
    // expression that makes it.
    explicit DecimalID(int index) { std::snprintf(text, sizeof text, "%d", index); }
    char text[16];
};

// The copy supplies the terminator that a `string_view` may lack, as when
// `GetParameterNameOfLength` cuts a name short. Text beyond 255 bytes is dropped, and a null
// target is ignored.
void setString(AAX_IString* string, std::string_view text) {
    if (!string)
        return;
    char copy[256];
    const std::size_t length = std::min(text.size(), sizeof copy - 1);
    std::memcpy(copy, text.data(), length);
    copy[length] = 0;
    string->Set(copy);
}

// A null string and a string without a buffer both become an empty view, so callers can compare or
// parse the result without a check of their own.
std::string_view viewOf(const AAX_IString* string) {
    return string && string->Get() ? std::string_view(string->Get(), string->Length()) : std::string_view();
}

// The channel count is the low 16 bits of the format: 0x00010002 gives 2.
std::uint32_t channelCountOf(std::uint32_t stemFormat) {
    return stemFormat & 0xFFFF;
}

} // namespace

void AAXHostCommand::beginParamEdit(int paramIndex) {
    if (AAX_VAutomationDelegate* delegate = owner_.automationDelegate())
        delegate->PostTouchRequest(DecimalID(paramIndex).text);
}

void AAXHostCommand::paramAutomate(int paramIndex, float normalized) {
    if (AAX_VAutomationDelegate* delegate = owner_.automationDelegate())
        delegate->PostSetValueRequest(DecimalID(paramIndex).text, double(normalized));
}

void AAXHostCommand::endParamEdit(int paramIndex) {
    if (AAX_VAutomationDelegate* delegate = owner_.automationDelegate())
        delegate->PostReleaseRequest(DecimalID(paramIndex).text);
}

bool AAXHostCommand::requestResize(int width, int height) {
    // Loaded once, so the pointer tested is the pointer used even if `setViewController` stores
    // another one meanwhile. With no container the request is refused with false.
    AAX_VViewContainer* const container = owner_.viewContainer_.load();
    AAX_Point size{.vert = float(height), .horz = float(width)};
    return container && container->SetViewSize(size) == AAX_SUCCESS;
}

void AAXParameterListener::onParameterChanged(Parameter&) {
    ++owner_.changeCount_;
}

// Every parameter gets the same listener, so a change to any of them raises the one counter that
// `GetNumberOfChanges` reports. The scratch is sized here for the client's largest output count
// and a full slice, which spares the audio thread that allocation.
AAXClient::AAXClient(Owned<Client> client) : client_(std::move(client)) {
    hostCommand_ = mallocNew<AAXHostCommand>(*this);
    client_->setHostCommand(hostCommand_.get());
    listener_ = mallocNew<AAXParameterListener>(*this);
    for (int i = 0; i < client_->numParams(); ++i)
        client_->param(i).addListener(listener_.get());
    scratch_.resize(client_->maxOutputs());
    for (Vec<float>& channel : scratch_)
        channel.assign(maxFrames, 0.0f);
}

// The order matters: the parameters belong to the client, so the listener must be taken off them
// while both still exist. The client was given a bare pointer to `hostCommand_`, so the command
// object has to outlive it.
AAXClient::~AAXClient() {
    scratch_.clear();
    for (int i = 0; i < client_->numParams(); ++i)
        client_->param(i).removeListener(listener_.get());
    listener_.reset();
    client_.reset();
    hostCommand_.reset();
}

IACFUnknown* AAXClient::create(Owned<Client> client) {
    return mallocNew<AAXClient>(std::move(client)).release()->hostFacing();
}

AAX_Result AAXClient::InternalQueryInterface(const acfUID& iid, void** out) {
    *out = nullptr;
    // The casts choose the base subobject that matches the requested interface. That must happen
    // here, since the type is lost once the pointer goes out through `void**`.
    if (iid == myIID_IAAXClient)
        return answer(static_cast<IACFAAXClient*>(this), out);
    if (iid == IID_IAAXEffectParametersV1 || iid == IID_IAAXEffectParametersV2 ||
        iid == IID_IAAXEffectParametersV3)
        return answer(static_cast<AAX_IACFEffectParameters_V3*>(this), out);
    return CACFUnknown::InternalQueryInterface(iid, out);
}

// Parameters.

namespace {

// Turns a host ID into a client index, `bypassIndex` or `unknownID`. With 20 parameters, "12"
// gives 12, while "20", "-1", "12x" and empty text give `unknownID`. `errno` is cleared first
// because `strtol` sets it on overflow but never resets it.
int resolve(const Client& client, AAX_CParamID id) {
    if (!id)
        return unknownID;
    if (std::string_view(id) == bypassID)
        return bypassIndex;
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(id, &end, 10);
    if (errno == ERANGE || end == id || *end != 0)
        return unknownID;
    const auto index = std::int32_t(number);
    return index >= 0 && index < client.numParams() ? index : unknownID;
}

} // namespace

// Declares `index` in the calling method and returns from that method if the ID is unknown. What
// follows may still hold `bypassIndex`, which is -1, so it must be ruled out before
// `client_->param(index)` is called.
#define ZARVO_RESOLVE(id)                                                                                    \
    const int index = resolve(*client_, id);                                                                 \
    if (index == unknownID)                                                                                  \
        return AAX_ERROR_INVALID_PARAMETER_ID;

AAX_Result AAXClient::GetNumberOfParameters(std::int32_t* count) {
    *count = client_->numParams() + 1;
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetMasterBypassParameter(AAX_IString* id) {
    setString(id, bypassID);
    return AAX_SUCCESS;
}

// A host that lists what it may automate should find the bypass among them, as with every other plug-in.
AAX_Result AAXClient::GetParameterIsAutomatable(AAX_CParamID id, AAX_CBoolean* automatable) {
    ZARVO_RESOLVE(id)
    *automatable = index == bypassIndex || client_->param(index).isAutomatable();
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterNumberOfSteps(AAX_CParamID id, std::int32_t* steps) {
    ZARVO_RESOLVE(id)
    if (index == bypassIndex) {
        *steps = bypassSteps;
        return AAX_SUCCESS;
    }
    const Parameter& parameter = client_->param(index);
    // Both ends of the range count: -12 to 12 makes 25 steps. Any type other than integer or bool,
    // discrete or not, reports `continuousSteps`.
    if (const auto* integer = dynamic_cast<const IntegerParameter*>(&parameter))
        *steps = integer->maxValue() - integer->minValue() + 1;
    else if (dynamic_cast<const BoolParameter*>(&parameter))
        *steps = 2;
    else
        *steps = continuousSteps;
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterName(AAX_CParamID id, AAX_IString* name) {
    ZARVO_RESOLVE(id)
    setString(name, index == bypassIndex ? bypassName : client_->param(index).name());
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, std::int32_t length) {
    ZARVO_RESOLVE(id)
    const std::string_view full = index == bypassIndex ? bypassName : client_->param(index).name();
    // A negative length is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number and let the whole name through.
    setString(name, full.substr(0, std::size_t(std::max(length, 0))));
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterDefaultNormalizedValue(AAX_CParamID id, double* value) {
    ZARVO_RESOLVE(id)
    *value = index == bypassIndex ? 0.0 : client_->param(index).getNormalizedDefault();
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterType(AAX_CParamID id, std::int32_t* type) {
    ZARVO_RESOLVE(id)
    *type = index == bypassIndex || client_->param(index).isDiscrete() ? 0 : 1;
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterOrientation(AAX_CParamID, std::int32_t* orientation) {
    *orientation = 0;
    return AAX_SUCCESS;
}

// The inverse of `GetParameterIDFromIndex`. The bypass needs no case of its own, as its -1 becomes
// 0; client parameter 4 becomes 5.
AAX_Result AAXClient::GetParameterIndex(AAX_CParamID id, std::int32_t* hostIndex) {
    ZARVO_RESOLVE(id)
    *hostIndex = index + 1;
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterIDFromIndex(std::int32_t hostIndex, AAX_IString* id) {
    // The upper bound is inclusive because the bypass takes index 0: with 10 client parameters,
    // host index 10 is valid and yields "9".
    if (hostIndex < 0 || hostIndex > client_->numParams())
        return AAX_ERROR_INVALID_PARAMETER_INDEX;
    if (hostIndex == 0)
        setString(id, bypassID);
    else
        setString(id, DecimalID(hostIndex - 1).text);
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterValueInfo(AAX_CParamID, std::int32_t, std::int32_t* value) {
    *value = 0;
    return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAXClient::GetParameterValueFromString(AAX_CParamID id, double* value, const AAX_IString* text) {
    ZARVO_RESOLVE(id)
    if (index == bypassIndex) {
        *value = viewOf(text) == "on" ? 1.0 : 0.0;
        return AAX_SUCCESS;
    }
    // Text that the parameter can't parse leaves `*value` untouched. The bypass above has no such
    // failure: anything but exactly "on" reads as off.
    const std::optional<double> parsed = client_->param(index).normalizedValueFromString(viewOf(text));
    if (!parsed)
        return AAX_ERROR_INVALID_STRING_CONVERSION;
    *value = *parsed;
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterStringFromValue(AAX_CParamID id, double value, AAX_IString* text,
                                                  std::int32_t) {
    ZARVO_RESOLVE(id)
    if (index == bypassIndex) {
        setString(text, value >= 0.5 ? "on" : "off");
        return AAX_SUCCESS;
    }
    char buffer[valueTextBytes];
    client_->param(index).stringFromNormalizedValue(value, buffer);
    setString(text, buffer);
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterValueString(AAX_CParamID id, AAX_IString* text, std::int32_t maxLength) {
    ZARVO_RESOLVE(id)
    if (index == bypassIndex) {
        setString(text, isBypassed() ? "on" : "off");
        return AAX_SUCCESS;
    }
    char buffer[valueTextBytes];
    // Keeps the span between 1 and 32 bytes, so a zero or negative limit can't make it empty and a
    // large one can't pass the end of `buffer`.
    const auto bytes = std::size_t(std::clamp<std::int32_t>(maxLength, 1, valueTextBytes));
    client_->param(index).toDisplayN(std::span(buffer, bytes));
    setString(text, buffer);
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetParameterNormalizedValue(AAX_CParamID id, double* value) {
    ZARVO_RESOLVE(id)
    *value = index == bypassIndex ? (isBypassed() ? 1.0 : 0.0) : client_->param(index).getNormalized();
    return AAX_SUCCESS;
}

AAX_Result AAXClient::SetParameterNormalizedValue(AAX_CParamID id, double value) {
    ZARVO_RESOLVE(id)
    if (index == bypassIndex)
        setBypassed(value >= 0.5);
    else
        client_->param(index).setFromHost(value); // whole, or the host would read back another value
    return AAX_SUCCESS;
}

// The bypass is treated as 0 or 1 plus the delta, then cut at 0.5: when on, -0.4 leaves it on and
// -0.6 turns it off. Small deltas therefore don't add up across calls. Other parameters are held
// to 0..1, so 0.9 + 0.3 gives 1.0.
AAX_Result AAXClient::SetParameterNormalizedRelative(AAX_CParamID id, double delta) {
    ZARVO_RESOLVE(id)
    if (index == bypassIndex)
        setBypassed((isBypassed() ? 1.0 : 0.0) + delta >= 0.5);
    else {
        Parameter& parameter = client_->param(index);
        parameter.setFromHost(std::clamp(parameter.getNormalized() + delta, 0.0, 1.0));
    }
    return AAX_SUCCESS;
}

#undef ZARVO_RESOLVE

AAX_Result AAXClient::ResetFieldData(AAX_CFieldIndex field, void* data, std::uint32_t size) {
    resetNeeded_.exchange(1);
    constexpr AAX_CFieldIndex clientField = 7;
    constexpr std::uint32_t addressBytes = 8;
    static_assert(sizeof(std::uintptr_t) == addressBytes);
    if (field == clientField && data && size >= addressBytes) {
        // `this` must be stored as an `AAXClient*`, not as a pointer to a base, since
        // `StaticRenderAudio` casts the bare address straight back to that type. `memcpy` makes no
        // demand on the alignment of `data`.
        const auto address = reinterpret_cast<std::uintptr_t>(this);
        std::memcpy(data, &address, addressBytes);
    }
    return AAX_SUCCESS;
}

// State.

AAX_Result AAXClient::GetNumberOfChunks(std::int32_t* count) {
    *count = 1;
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetChunkIDFromIndex(std::int32_t index, AAX_CTypeID* id) {
    *id = index == 0 ? chunkID : 0;
    return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAXClient::GetChunkSize(AAX_CTypeID id, std::uint32_t* size) {
    *size = 0;
    if (id != chunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    // The state is written out in full just to measure it; nothing is kept for `GetChunk`, which
    // writes it again.
    Vec<std::uint8_t> chunk;
    client_->presetBank().writeStateChunk(chunk);
    *size = std::uint32_t(chunk.size());
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetChunk(AAX_CTypeID id, AAX_SPlugInChunk* chunk) {
    if (id != chunkID)
        return AAX_ERROR_INVALID_CHUNK_ID;
    Vec<std::uint8_t> data;
    client_->presetBank().writeStateChunk(data);
    chunk->fSize = std::int32_t(data.size());
    std::memcpy(chunk->fData, data.data(), data.size());
    return AAX_SUCCESS;
}

AAX_Result AAXClient::SetChunk(AAX_CTypeID id, const AAX_SPlugInChunk* chunk) {
    // The sign is checked before the size is cast to `std::size_t` below. A chunk that the preset
    // bank rejects gets the same error code as a wrong ID.
    if (id != chunkID || !chunk || chunk->fSize < 0)
        return AAX_ERROR_INVALID_CHUNK_ID;
    const Bytes data(chunk->fData, std::size_t(chunk->fSize));
    return client_->presetBank().loadStateChunk(data) ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAXClient::CompareActiveChunk(const AAX_SPlugInChunk* chunk, AAX_CBoolean* isEqual) {
    Vec<std::uint8_t> data;
    client_->presetBank().writeStateChunk(data);
    *isEqual = chunk->fSize >= 0 && std::size_t(chunk->fSize) == data.size() &&
               std::equal(data.begin(), data.end(), chunk->fData);
    return AAX_SUCCESS;
}

AAX_Result AAXClient::GetNumberOfChanges(std::int32_t* count) {
    *count = std::int32_t(changeCount_.load() & 0x7FFFFFFFu);
    return AAX_SUCCESS;
}

// Life.

AAX_Result AAXClient::EffectInit() {
    // Makes the next rendered block reset the client even if the rate and channel counts are the
    // same as before.
    resetNeeded_.exchange(1);
    setBypassed(false);
    for (int i = 0; i < client_->numParams(); ++i)
        automationDelegate()->RegisterParameter(DecimalID(i).text);
    float rate = 0;
    if (controller()->GetSampleRate(&rate) == AAX_SUCCESS)
        controller()->SetSignalLatency(client_->latencySamples(double(rate)));
    return AAX_SUCCESS;
}

AAX_Result AAXClient::EffectUninit() {
    for (int i = 0; i < client_->numParams(); ++i)
        automationDelegate()->UnregisterParameter(DecimalID(i).text);
    return AAX_SUCCESS;
}

// Audio.

void AAXClient::RenderAudio(const AAX_SZArvoRenderInfo& record) {
    AAX_VController* host = controller();
    std::uint32_t inputFormat = 0, outputFormat = 0;
    float sampleRate = std::numeric_limits<float>::quiet_NaN();
    if (!host || host->GetInputStemFormat(&inputFormat) != AAX_SUCCESS ||
        host->GetOutputStemFormat(&outputFormat) != AAX_SUCCESS ||
        host->GetSampleRate(&sampleRate) != AAX_SUCCESS)
        return;
    const int numInputs = int(channelCountOf(inputFormat));
    // Capped at the scratch channels, since `renderSlice` uses the same channel number for
    // `outputPointers_` and `scratch_`.
    const int numOutputs = std::min(int(channelCountOf(outputFormat)), int(scratch_.size()));
    const int frames = *record.bufferLength;
    resetIfNeeded(numInputs, numOutputs, sampleRate);

    if (inputPointers_.capacity() < std::size_t(numInputs))
        inputPointers_.reserve(numInputs);
    inputPointers_.resize(numInputs);
    outputPointers_.resize(numOutputs);

    const PluginInfo& info = client_->pluginInfo();
    if (info.receivesMIDI)
        receiveMIDI(record);
    // Opened once before the first slice and read by `sendMIDI` after the last, so the outgoing
    // messages cover the host's whole block and not one slice.
    if (info.sendsMIDI)
        client_->beginMIDIBlock();

    TimeInfo time;
    // While bypassed, `renderSlice` never passes `time` on, so the transport isn't asked and the
    // defaults stay.
    if (!isBypassed()) {
        transport()->GetCurrentTempo(&time.tempo);
        transport()->IsTransportPlaying(&time.hostIsPlaying);
        transport()->GetCurrentNativeSampleLocation(&time.timeInSamples);
    }
    // The engine was made ready for `maxFrames` at a time, and the scratch holds no more.
    for (int offset = 0; offset < frames; offset += maxFrames) {
        // A block of 2500 frames is rendered as 1024, 1024 and 452 frames at offsets 0, 1024 and
        // 2048. The sample position moves on with each slice, while tempo and play state hold for
        // the block.
        renderSlice(record, offset, std::min(maxFrames, frames - offset), time);
        time.timeInSamples += maxFrames;
    }

    if (info.sendsMIDI)
        sendMIDI(record);
}

void AAXClient::resetIfNeeded(int numInputs, int numOutputs, float sampleRate) {
    std::uint8_t wanted = 1;
    // Tests and clears the request in one atomic step, so a request that arrives during the reset
    // stays set for the next block. On failure the call overwrites `wanted`, which is why it is a
    // local variable.
    const bool asked = resetNeeded_.compare_exchange_strong(wanted, 0);
    // `lastSampleRate_` starts as NaN, which equals nothing, so the first block always counts as a
    // rate change and also reports the latency.
    const bool rateChanged = !(sampleRate == lastSampleRate_);
    if (!asked && !rateChanged && numInputs == lastInputCount_ && numOutputs == lastOutputCount_)
        return;
    client_->resetFromHost(double(sampleRate), maxFrames, numInputs, numOutputs);
    lastInputCount_ = numInputs;
    lastOutputCount_ = numOutputs;
    if (rateChanged)
        controller()->SetSignalLatency(client_->latencySamples(double(sampleRate)));
    lastSampleRate_ = sampleRate;
}

void AAXClient::renderSlice(const AAX_SZArvoRenderInfo& record, int offset, int frames, TimeInfo time) {
    for (std::size_t i = 0; i < inputPointers_.size(); ++i)
        inputPointers_[i] = record.inputs[i] + offset;
    // The output goes to scratch first and reaches the host's buffers only at the end, after the
    // slice's inputs have been read. Input and output buffers that share memory therefore don't
    // disturb each other.
    for (std::size_t i = 0; i < outputPointers_.size(); ++i)
        outputPointers_[i] = scratch_[i].data();

    if (isBypassed()) {
        // Channels are paired by number, and outputs without an input are silenced: with one input
        // and two outputs, channel 0 passes through and channel 1 gets zeros.
        const std::size_t passed = std::min(inputPointers_.size(), outputPointers_.size());
        for (std::size_t i = 0; i < outputPointers_.size(); ++i) {
            if (i < passed)
                std::copy_n(inputPointers_[i], frames, scratch_[i].data());
            else
                std::fill_n(scratch_[i].data(), frames, 0.0f);
        }
    } else {
        client_->processAudioFromHost(inputPointers_, outputPointers_, frames, time);
    }

    for (std::size_t i = 0; i < outputPointers_.size(); ++i)
        std::copy_n(scratch_[i].data(), frames, record.outputs[i] + offset);
}

void AAXClient::receiveMIDI(const AAX_SZArvoRenderInfo& record) {
    AAX_CMidiStream* stream = record.inputMIDI ? record.inputMIDI->GetNodeBuffer() : nullptr;
    if (!stream)
        return;
    for (std::uint32_t i = 0; i < stream->mBufferSize; ++i) {
        const AAX_CMidiPacket& packet = stream->mBuffer[i];
        client_->enqueueMIDIFromHost({.offset = std::int32_t(packet.mTimestamp),
                                      .status = packet.mData[0],
                                      .data1 = packet.mData[1],
                                      .data2 = packet.mData[2]});
    }
}

void AAXClient::sendMIDI(const AAX_SZArvoRenderInfo& record) {
    if (!record.outputMIDI)
        return;
    for (const MidiMessage& message : client_->outgoingMIDI()) {
        const int length = message.length();
        if (length == 0)
            continue;
        // The braces zero the packet, so a two-byte message goes out with a third byte of 0 and
        // not whatever `data2` holds. Messages of length 0 never get this far.
        AAX_CMidiPacket packet{};
        packet.mTimestamp = std::uint32_t(message.offset);
        packet.mLength = std::uint32_t(length);
        packet.mData[0] = message.status;
        packet.mData[1] = message.data1;
        if (length == 3)
            packet.mData[2] = message.data2;
        packet.mIsImmediate = 0;
        record.outputMIDI->PostMIDIPacket(&packet);
    }
}

void StaticRenderAudio(AAX_SZArvoRenderInfo* const instancesBegin[], const void* instancesEnd) {
    // Lives until the function returns, so one guard covers every instance in the batch.
    const FPControl guard;
    for (AAX_SZArvoRenderInfo* const* record = instancesBegin; record != instancesEnd; ++record) {
        // Two separate nulls are possible: the record may have no client field, or the field may
        // hold no address. Either way the instance is skipped and the loop goes on to the next.
        void* instance = (*record)->client ? *(*record)->client : nullptr;
        if (instance)
            static_cast<AAXClient*>(instance)->RenderAudio(**record);
    }
}

} // namespace zarvo::aax
