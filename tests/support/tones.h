#pragma once

// Test signals for the spectral code, and the textbook way to measure them.

#include <algorithm>
#include <complex>
#include <numbers>
#include <random>
#include <span>
#include <vector>

namespace support {

/// Uniform between -1 and 1, and the same on every platform.
inline std::vector<float> whiteNoise(int count, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::vector<float> samples(count);
    for (float& sample : samples)
        sample = static_cast<float>(random() / 2147483648.0 - 1);
    return samples;
}

/// Of amplitude 1. Frequencies here are in cycles per sample.
inline std::vector<float> sineWave(int count, double frequency) {
    std::vector<float> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i));
    return samples;
}

/// The Fourier transform at one frequency, by its definition.
inline std::complex<double> fourierSum(std::span<const float> signal, double frequency) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi * frequency);
    std::complex<double> sum = 0, phasor = 1;
    for (const double sample : signal) {
        sum += sample * phasor;
        phasor *= step;
    }
    return sum;
}

inline double amplitudeAt(std::span<const float> signal, double frequency) {
    return 2 * std::abs(fourierSum(signal, frequency)) / static_cast<double>(signal.size());
}

/// The largest share of the signal's power that one sinusoid within `tolerance` of `frequency` has.
inline double purityNear(std::span<const float> signal, double frequency, double tolerance) {
    double energy = 0, strongest = 0;
    for (const double sample : signal)
        energy += sample * sample;
    for (int step = -10; step <= 10; ++step)
        strongest = std::max(strongest, std::norm(fourierSum(signal, frequency + tolerance * step / 10)));
    return 2 * strongest / (energy * static_cast<double>(signal.size()));
}

} // namespace support
