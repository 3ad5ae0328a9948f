#pragma once

#include <vector>

namespace host {

/// Audio in memory: one or more channels of equal length.
struct Sound {
    double sampleRate = 48000;
    std::vector<std::vector<float>> channels;

    static Sound silence(double sampleRate, int channelCount, int frames);
    /// White noise up to half of full scale, different in each channel and the same on every system.
    static Sound noise(double sampleRate, int channelCount, int frames);
    /// A short phrase of plucked notes, with the gaps that show off a reverb.
    static Sound demo();

    int frames() const { return int(channels.front().size()); }
    float peak() const;
    std::vector<float*> pointersAt(int frame);
    void append(const Sound& more);

    bool operator==(const Sound&) const = default;
};

/// Plays `input` through `render`, then silence until a stretch longer than any predelay stays under
/// -90 dBFS, or two minutes have passed.
template <class Render>
Sound renderWithTail(const Sound& input, Render render) {
    constexpr double quietSeconds = 0.5, longestTailSeconds = 120;
    constexpr float quietPeak = 3.2e-5f;
    Sound output = render(input);
    const int channels = int(input.channels.size());
    const Sound silence = Sound::silence(input.sampleRate, channels, int(quietSeconds * input.sampleRate));
    for (double seconds = 0; seconds < longestTailSeconds; seconds += quietSeconds) {
        const Sound stretch = render(silence);
        output.append(stretch);
        if (stretch.peak() < quietPeak)
            break;
    }
    return output;
}

} // namespace host
