/*
 * Builds test signals in memory and gives the block-wise renderers access to them. Samples are
 * kept in one vector per channel, and silence is the base that noise and demo fill in. pointersAt
 * hands out raw pointers into those vectors, so a renderer can read and write a block in place.
 */
#include "host/sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace host {
namespace {

struct Note {
    double startSeconds;
    int semitonesAboveA3;
    double pan; ///< 0 is left, 1 is right
};

// Two rising figures and one nearly simultaneous chord. A note lasts at most one second, so the
// first figure ends at 1.75 s and the second at 3.75 s, each before the next begins.
constexpr Note phrase[] = {{0.0, 0, 0.4},  {0.25, 7, 0.6}, {0.5, 14, 0.3}, {0.75, 15, 0.7},
                           {2.0, -4, 0.5}, {2.25, 3, 0.3}, {2.5, 10, 0.7}, {2.75, 12, 0.4},
                           {4.0, -5, 0.5}, {4.02, 2, 0.3}, {4.04, 7, 0.6}, {4.06, 11, 0.7}};
constexpr double phraseSeconds = 5;
constexpr double demoRate = 48000;

/// A string whose higher harmonics are fainter and die sooner.
double pluck(double hertz, double seconds) {
    constexpr int harmonics = 12;
    constexpr double level = 0.15, decayPerSecond = 5, attackSeconds = 0.001;
    double sum = 0;
    // Harmonic n has amplitude 1 / n and decays at 5 * (1 + n) per second: 10 for the first, 65
    // for the twelfth.
    for (int n = 1; n <= harmonics; ++n)
        sum += std::sin(2 * std::numbers::pi * hertz * n * seconds) / n *
               std::exp(-decayPerSecond * (1 + n) * seconds);
    // The one-millisecond ramp from zero avoids a click at the start of the note.
    return level * std::min(1.0, seconds / attackSeconds) * sum;
}

} // namespace

Sound Sound::silence(double sampleRate, int channelCount, int frames) {
    return {sampleRate, std::vector(channelCount, std::vector<float>(frames))};
}

Sound Sound::noise(double sampleRate, int channelCount, int frames) {
    Sound sound = silence(sampleRate, channelCount, frames);
    // The default seed and the standard's fixed algorithm make the sequence repeatable. One
    // generator serves all channels in turn, so each gets a different part of it.
    std::minstd_rand random;
    for (std::vector<float>& channel : sound.channels)
        std::ranges::generate(channel, [&] { return float(double(random()) / random.max() - 0.5); });
    return sound;
}

Sound Sound::demo() {
    Sound sound = silence(demoRate, 2, int(phraseSeconds * demoRate));
    for (const Note& note : phrase) {
        // Twelve semitones double the frequency: 0 gives 220 Hz, 12 gives 440 Hz.
        const double hertz = 220 * std::exp2(note.semitonesAboveA3 / 12.0);
        const int start = int(note.startSeconds * demoRate);
        // The bound on frames() cuts the final notes, as one that starts at 4.06 s would run past
        // the 5 s buffer.
        for (int i = start; i < std::min(sound.frames(), start + int(demoRate)); ++i) {
            const double sample = pluck(hertz, (i - start) / demoRate);
            // The squares of the two gains add up to 1, so loudness stays even across the stereo
            // field. Adding to the buffer mixes overlapping notes.
            sound.channels[0][i] += float(sample * std::sqrt(1 - note.pan));
            sound.channels[1][i] += float(sample * std::sqrt(note.pan));
        }
    }
    return sound;
}

float Sound::peak() const {
    float highest = 0;
    for (const std::vector<float>& channel : channels)
        for (const float sample : channel)
            highest = std::max(highest, std::abs(sample));
    return highest;
}

// The pointers are borrowed and hold only until a channel's vector is resized or destroyed.
std::vector<float*> Sound::pointersAt(int frame) {
    std::vector<float*> pointers;
    for (std::vector<float>& channel : channels)
        pointers.push_back(channel.data() + frame);
    return pointers;
}

void Sound::append(const Sound& more) {
    // The other sound needs at least as many channels as this one; its sample rate is not
    // compared.
    for (std::size_t c = 0; c < channels.size(); ++c)
        channels[c].insert(channels[c].end(), more.channels[c].begin(), more.channels[c].end());
}

} // namespace host
