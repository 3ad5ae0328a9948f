/*
 * Plays sounds through the plug-in for the tests, block by block and without a host. A Rig applies
 * its settings, resets the client and then feeds it a Sound, such as one from noise(). The client
 * lives as long as the Rig, so the tail of one render runs on into the next.
 */
#pragma once

#include "tarsin/engine/client.h"
#include "tarsin/engine/presets.h"
#include "zarvo/core/fpcontrol.h"

#include <cmath>
#include <vector>

namespace tarsin::test {

using Settings = std::vector<Setting>;

inline constexpr double off = -std::numeric_limits<double>::infinity();

struct Sound {
    std::vector<float> left, right;

    explicit Sound(std::size_t frames = 0) : left(frames), right(frames) {}
    std::size_t size() const { return left.size(); }

    /// Followed by silence, up to `frames` in all.
    Sound paddedTo(std::size_t frames) const {
        Sound longer = *this;
        longer.left.resize(frames);
        longer.right.resize(frames);
        return longer;
    }
};

/// White, different in the two channels, and the same on every platform.
inline Sound noise(std::size_t frames, float peak = 0.25f, std::uint32_t seed = 1) {
    // The seed must not be zero, which these shifts would leave at zero for ever. Its top 24 bits
    // fit a float exactly and map to -1 up to just below 1; 1 << 23, for example, gives 0.
    const auto next = [&] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return peak * (float(seed >> 8) / (1 << 23) - 1);
    };
    Sound sound(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        sound.left[i] = next();
        sound.right[i] = next();
    }
    return sound;
}

/// The plug-in, driven as a format client would.
struct Rig {
    TarsinClient client;
    int blockFrames = 0, numInputs = 0;

    explicit Rig(const Settings& settings = {}, double sampleRate = 48000, int block = 128, int inputs = 2,
                 TarsinClient::EditorFactory editorFactory = nullptr)
        : client(editorFactory) {
        set(settings);
        reset(sampleRate, block, inputs);
    }

    // Arguments left out return to 128 frames and two inputs, not to the values in use before.
    void reset(double sampleRate, int block = 128, int inputs = 2) {
        client.resetFromHost(sampleRate, blockFrames = block, numInputs = inputs, 2);
    }

    void set(const Settings& settings) {
        for (const auto [index, value] : settings)
            client.param(index).setFromHost(normalizedValue(client.param(index), value));
    }

    // `output` must already be as long as `input`, since nothing here resizes it.
    void process(const Sound& input, Sound& output) {
        const zarvo::FPControl guard;
        for (std::size_t at = 0; at < input.size(); at += blockFrames) {
            const float* inputs[]{&input.left[at], &input.right[at]};
            float* outputs[]{&output.left[at], &output.right[at]};
            // The last block may be short: 300 frames in blocks of 128 go as 128, 128 and 44.
            const int frames = std::min(blockFrames, int(input.size() - at));
            client.processAudioFromHost(std::span(inputs).first(numInputs), outputs, frames, {});
        }
    }

    /// In place, as many hosts do it.
    Sound render(Sound sound) {
        process(sound, sound);
        return sound;
    }
};

} // namespace tarsin::test
