#pragma once

#include "host/library.h"
#include "host/plugin.h"
#include "zarvo/vst2/abi.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace host {

namespace vst2 = zarvo::vst2;

/// The one instance of a VST2 library, driven through its record as a host drives it. Failures throw
/// `std::runtime_error`. `render` belongs to one thread, the rest to any one other.
class Vst2Plugin {
public:
    /// Loads the library and makes the instance; `hostName` is the product that the host says it is.
    explicit Vst2Plugin(const std::string& path, std::string hostName = "Tarsin developer's host");
    Vst2Plugin(const Vst2Plugin&) = delete;
    Vst2Plugin& operator=(const Vst2Plugin&) = delete;
    /// Closes the instance.
    ~Vst2Plugin();

    std::intptr_t dispatch(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                           void* ptr = nullptr, float opt = 0) const;
    /// What an opcode writes into a text buffer.
    std::string text(std::int32_t opcode, std::int32_t index = 0) const;
    const vst2::AEffect& effect() const { return *effect_; }

    /// Announces the rate, the block size and stereo buses, and switches processing on.
    void start(const Setup& setup = {});
    /// Plays `input` through, in blocks of the announced size.
    Sound render(Sound input);

    /// Finds a parameter by its name, in any case.
    int parameter(std::string_view name) const;
    float value(int index) const { return effect_->getParameter(effect_, index); }
    void setValue(int index, float normalized) { effect_->setParameter(effect_, index, normalized); }

    std::vector<std::string> programs() const;

    State chunk() const;
    /// False when the plug-in refuses it.
    [[nodiscard]] bool setChunk(State chunk);

    /// The gestures and edits that the plug-in reported on a parameter since the last ask.
    struct Edits {
        int begins = 0, performs = 0, ends = 0;
    };
    Edits takeEdits(int index);

private:
    static std::intptr_t callback(vst2::AEffect* effect, std::int32_t opcode, std::int32_t index,
                                  std::intptr_t value, void* ptr, float opt);

    SharedLibrary library_;
    std::string hostName_;
    Setup setup_;
    vst2::AEffect* effect_ = nullptr;
    std::mutex editsMutex_;
    std::vector<std::pair<std::int32_t, int>> edits_; ///< opcode and parameter, as they came
};

} // namespace host
