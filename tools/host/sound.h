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

} // namespace host
