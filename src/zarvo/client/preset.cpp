/*
 * Holds the presets, moves them into and out of the live parameters, and converts either to state
 * chunks and back. The parameters hold the latest values of the current preset: its stored copy
 * catches up when `loadPresetFromHost` captures them, while `writeStateChunk` captures its own.
 * One mutex guards the presets and `current_`. It stays locked while parameters are set, so the
 * listeners that `setFromHost` notifies run under it.
 */
#include "zarvo/client/preset.h"

#include "zarvo/client/client.h"

#include <optional>

namespace zarvo {
namespace {

// A state chunk, in 32-bit fields that are little-endian after the first:
//   magic, chunk version, reserved, plug-in version, preset index, N, N floats, L, L extra bytes.
// Version 0 ends after the floats.
constexpr std::uint32_t chunkMagic = 0x0B20BA92;
constexpr std::int32_t chunkVersion = 1;

struct StateChunk {
    int presetIndex = 0;
    Bytes values;
    std::optional<Bytes> extraState;
};

std::optional<StateChunk> parseStateChunk(Bytes bytes) {
    ByteReader reader(bytes);
    const auto magic = reader.popBE<std::uint32_t>();
    const auto version = reader.popLE<std::int32_t>();
    if (magic != chunkMagic || version < 0 || version > chunkVersion)
        return std::nullopt;
    // The reserved field and the plug-in version are passed over, so a chunk from any plug-in
    // version is accepted.
    reader.skip(2 * sizeof(std::uint32_t));

    StateChunk chunk;
    chunk.presetIndex = reader.popLE<std::int32_t>();
    // A negative count is read as no values.
    chunk.values = reader.popBytes(sizeof(float) * std::max(reader.popLE<std::int32_t>(), 0));
    if (version >= 1)
        chunk.extraState = reader.popBytes(reader.popLE<std::uint32_t>());
    if (reader.failed())
        return std::nullopt;
    return chunk;
}

} // namespace

PresetBank::PresetBank(Client& client, std::vector<Preset> presets)
    : client_(client), presets_(std::move(presets)) {
    // Short presets are filled up with defaults, because `capture` and `loadPresetFromHost` index
    // `values` by parameter without checking its size.
    for (Preset& preset : presets_)
        for (int i = int(preset.values.size()); i < client_.numParams(); ++i)
            preset.values.push_back(float(client_.param(i).getNormalizedDefault()));
}

std::string PresetBank::presetName(int index) const {
    ScopedLock lock(mutex_);
    return presets_[index].name;
}

void PresetBank::setPresetName(int index, std::string_view name) {
    ScopedLock lock(mutex_);
    presets_[index].setName(name);
}

void PresetBank::loadPresetFromHost(int index) {
    ScopedLock lock(mutex_);
    // Must come before the loop below, which overwrites the live values that this saves into the
    // preset being left.
    capture(presets_[current_]);
    const Preset& preset = presets_[index];
    for (int i = 0; i < client_.numParams(); ++i)
        client_.param(i).setFromHost(preset.values[i]);
    client_.loadState(preset.extraState);
    current_ = index;
}

// Leaves `current_` alone and captures nothing first, so the applied values count as edits of the
// current preset and are stored there by the next `loadPresetFromHost`.
void PresetBank::applyPresetFromHost(int index) {
    ScopedLock lock(mutex_);
    const Preset& preset = presets_[index];
    for (int i = 0; i < client_.numParams(); ++i) {
        Parameter& param = client_.param(i);
        param.setFromHost(std::size_t(i) < preset.values.size() ? preset.values[i]
                                                                : param.getNormalizedDefault());
    }
    client_.loadState(preset.extraState);
}

void PresetBank::writeStateChunk(Vec<std::uint8_t>& chunk) const {
    // The audio thread may want the lock, so what allocates is done outside it.
    Preset live;
    // Sized here because `capture` assigns by index and doesn't grow the vector.
    live.values.resize(client_.numParams());
    int index;
    {
        ScopedLock lock(mutex_);
        capture(live);
        index = current_;
    }
    writeChunk(chunk, index, live);
}

void PresetBank::writePresetChunkData(Vec<std::uint8_t>& chunk, int index) const {
    ScopedLock lock(mutex_);
    writeChunk(chunk, index, presets_[index]);
}

bool PresetBank::loadStateChunk(Bytes chunk) {
    const auto state = parseStateChunk(chunk);
    if (!state || !isValidPresetIndex(state->presetIndex))
        return false;

    // The extra state goes first because it is the last thing that can be refused.
    ScopedLock lock(mutex_);
    // A version 0 chunk has no extra state and skips `loadState`; a version 1 chunk with zero
    // extra bytes still calls it.
    if (state->extraState && !client_.loadState(*state->extraState))
        return false;
    current_ = state->presetIndex;
    ByteReader values(state->values);
    // Stops at the shorter of the two: a chunk of 10 values leaves the last two of 12 parameters
    // as they are.
    for (int i = 0; i < client_.numParams() && !values.rest().empty(); ++i)
        client_.param(i).setFromHost(values.popLE<float>());
    return true;
}

void PresetBank::capture(Preset& preset) const {
    for (int i = 0; i < client_.numParams(); ++i)
        preset.values[i] = float(client_.param(i).getNormalized());
    preset.extraState.clear();
    client_.saveState(preset.extraState);
}

// The order and widths must match `parseStateChunk`. Two values and three extra bytes make 24 + 8
// + 4 + 3 = 39 bytes.
void PresetBank::writeChunk(Vec<std::uint8_t>& chunk, int index, const Preset& preset) const {
    writeBE(chunk, chunkMagic);
    writeLE(chunk, chunkVersion);
    writeLE(chunk, std::uint32_t(0));
    writeLE(chunk, client_.pluginInfo().publicVersion.packed());
    writeLE(chunk, std::int32_t(index));
    writeLE(chunk, std::int32_t(preset.values.size()));
    for (const float value : preset.values)
        writeLE(chunk, value);
    writeLE(chunk, std::int32_t(preset.extraState.size()));
    chunk.append(preset.extraState);
}

} // namespace zarvo
