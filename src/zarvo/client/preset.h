#pragma once

#include "zarvo/core/binary.h"
#include "zarvo/core/sync.h"

#include <atomic>
#include <string>
#include <vector>

namespace zarvo {

class Client;

struct Preset {
    std::string name;
    std::vector<float> values; ///< normalised, in parameter order
    Vec<std::uint8_t> extraState;

    void setName(std::string_view text) { name = text; }
};

/// A client's presets, and the state chunk that hosts keep in their projects. Any thread may call
/// anything: each operation is one step for all the others. Indices must be valid.
class PresetBank {
public:
    PresetBank(Client& client, std::vector<Preset> presets);

    int numPresets() const { return int(presets_.size()); }
    bool isValidPresetIndex(int index) const { return index >= 0 && index < numPresets(); }
    int currentPresetIndex() const { return current_; }

    std::string presetName(int index) const;
    void setPresetName(int index, std::string_view name);

    /// Stores the live values in the current preset first, so edits survive a switch away and back.
    /// Allocates nothing unless the client's extra state has grown: hosts do this on the audio thread.
    void loadPresetFromHost(int index);
    /// Gives the parameters and the client the stored preset's values, and leaves the current index and
    /// the stored presets as they are. A parameter that the preset lacks takes its default.
    void applyPresetFromHost(int index);

    /// Appends the chunk of the live state.
    void writeStateChunk(Vec<std::uint8_t>& chunk) const;
    /// Appends the chunk that stands for a stored preset.
    void writePresetChunkData(Vec<std::uint8_t>& chunk, int index) const;
    /// False when the chunk is refused, and then nothing has changed.
    [[nodiscard]] bool loadStateChunk(Bytes chunk);

private:
    void capture(Preset& preset) const;
    void writeChunk(Vec<std::uint8_t>& chunk, int index, const Preset& preset) const;

    Client& client_;
    std::vector<Preset> presets_;
    std::atomic<int> current_{0};
    mutable UncheckedMutex mutex_;
};

/// Reads the first `maxCount` programs (-1: all) of a VST2-style bank image. The image is part of the
/// build, so one that does not parse ends the process.
std::vector<Preset> loadPresetsFromFXB(const Client& client, Bytes bank, int maxCount = -1);

} // namespace zarvo
