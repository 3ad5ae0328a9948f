// The shimmer feeds back into the tank, so a difference in its last bit grows into another texture
// within seconds. Its sound is therefore compared open-loop: the shimmer path alone, fed the same tank
// output in both builds.
//
//     shimmer_null record DIR         the tank's output for a test phrase, at every internal rate
//     shimmer_null render DIR OUT     the shimmer of every mode for each recording; with a last
//                                     argument "sse2", as a processor without AVX2 would
//     shimmer_null compare OUT OTHER  how far the renders of two builds null

#include "tarsin/engine/dattorro.h"
#include "tarsin/engine/parameters.h"
#include "tarsin/engine/settings.h"
#include "tarsin/engine/shimmer.h"
#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/widelanes.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// 44.1 and 48 kHz with HQ off, and then on; 96 kHz runs at its own rate either way.
constexpr float internalRates[] = {44100, 48000, 88200, 96000};
constexpr float modeSemitones[] = {12, 6, -12, -6, 0};
constexpr double phraseSeconds = 4;
constexpr int blockFrames = 128;
constexpr float shimmerGain = 0.7f;

std::string rateName(float rate) {
    return std::to_string(static_cast<int>(rate));
}

template <class T>
void writeFile(const fs::path& path, const std::vector<T>& values) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file || std::fwrite(values.data(), sizeof(T), values.size(), file) != values.size()) {
        std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
        std::exit(1);
    }
    std::fclose(file);
}

template <class T>
std::vector<T> readFile(const fs::path& path) {
    std::vector<T> values(fs::file_size(path) / sizeof(T));
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file || std::fread(values.data(), sizeof(T), values.size(), file) != values.size()) {
        std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
        std::exit(1);
    }
    std::fclose(file);
    return values;
}

/// A noise burst, a decaying chord, a click, and a tail left to die away into the quiet bins.
std::vector<double> testPhrase(float rate) {
    std::vector<double> phrase(static_cast<std::size_t>(phraseSeconds * rate));
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        seed = 1664525 * seed + 1013904223;
        const double noise = static_cast<double>(seed) / 4294967296.0 - 0.5;
        double x = t < 0.3 ? 0.5 * noise : 0;
        if (t >= 1)
            for (const double hz : {220.0, 277.2, 329.6, 440.0})
                x += 0.1 * std::exp(-3 * (t - 1)) * std::sin(2 * std::numbers::pi * hz * (t - 1));
        if (i == static_cast<std::size_t>(2.5 * rate))
            x += 0.8;
        phrase[i] = x;
    }
    return phrase;
}

tarsin::ParameterValues defaultValues() {
    tarsin::ParameterValues values{};
    const auto parameters = tarsin::makeParameters();
    for (std::size_t p = 0; p < parameters.size(); ++p)
        values[p] = tarsin::plainValue(*parameters[p]);
    return values;
}

/// Left and right frames, interleaved.
std::vector<double> recordTank(float rate) {
    tarsin::DattorroTank tank;
    tank.initialize(rate, blockFrames, 1);
    tank.configure(tarsin::deriveSettings(defaultValues(), rate).tank);
    const std::vector<double> phrase = testPhrase(rate);
    std::vector<double> left(blockFrames), right(blockFrames), frames;
    for (std::size_t at = 0; at + blockFrames <= phrase.size(); at += blockFrames) {
        tank.nextBuffer(std::span(phrase).subspan(at, blockFrames), left, right);
        for (int i = 0; i < blockFrames; ++i)
            frames.insert(frames.end(), {left[i], right[i]});
    }
    return frames;
}

/// What returns to the tank, less the delay on the way back.
std::vector<float> renderShimmer(const std::vector<double>& tank, float rate, float semitones) {
    const int returnDelay = tarsin::ShimmerHelper::returnDelayFor(rate, blockFrames);
    const std::size_t frames = tank.size() / 2 / blockFrames * blockFrames;
    tarsin::ShimmerHelper shimmer;
    shimmer.initialize(rate, blockFrames, returnDelay);
    std::vector<double> left(blockFrames), right(blockFrames), returned;
    for (std::size_t at = 0; at < frames + returnDelay; at += blockFrames) {
        for (std::size_t i = 0; i < left.size(); ++i) {
            const bool inside = at + i < frames;
            left[i] = inside ? tank[2 * (at + i)] : 0;
            right[i] = inside ? tank[2 * (at + i) + 1] : 0;
        }
        returned.resize(returned.size() + left.size());
        shimmer.addReturn(std::span(returned).last(left.size()));
        shimmer.nextBuffer(left, right, semitones, shimmerGain);
    }
    return {returned.begin() + returnDelay, returned.begin() + returnDelay + std::ptrdiff_t(frames)};
}

std::string renderName(float rate, float semitones) {
    return "shimmer-" + rateName(rate) + "-" + std::to_string(static_cast<int>(semitones)) + ".f32";
}

/// The level of the first build's render, the residual's level under it, and how many samples differ.
void compare(const fs::path& dir, const fs::path& other) {
    std::printf("%-8s %6s %10s %12s %10s %12s\n", "rate", "shift", "level dB", "null dB", "differ",
                "peak diff");
    for (const float rate : internalRates)
        for (const float semitones : modeSemitones) {
            const auto a = readFile<float>(dir / renderName(rate, semitones));
            const auto b = readFile<float>(other / renderName(rate, semitones));
            double signal = 0, residual = 0, peak = 0;
            std::size_t differing = 0;
            for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
                const double difference = static_cast<double>(a[i]) - b[i];
                signal += static_cast<double>(a[i]) * a[i];
                residual += difference * difference;
                peak = std::max(peak, std::abs(difference));
                differing += a[i] != b[i];
            }
            const double nullDb = residual == 0 ? -INFINITY : 10 * std::log10(residual / signal);
            const double levelDb = 10 * std::log10(signal / static_cast<double>(a.size()));
            std::printf("%-8s %+6.0f %10.1f %12.1f %10zu %12.3g%s\n", rateName(rate).c_str(), semitones,
                        levelDb, nullDb, differing, peak, a.size() == b.size() ? "" : "  (lengths differ)");
        }
}

} // namespace

int main(int argc, char** argv) {
    const zarvo::FPControl flushDenormals;
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "record" && argc == 3) {
        fs::create_directories(argv[2]);
        for (const float rate : internalRates)
            writeFile(fs::path(argv[2]) / ("tank-" + rateName(rate) + ".f64"), recordTank(rate));
    } else if (command == "render" && (argc == 4 || (argc == 5 && argv[4] == std::string("sse2")))) {
        if (argc == 5)
            zarvo::limitInstructionSet(zarvo::InstructionSet::sse2);
        fs::create_directories(argv[3]);
        for (const float rate : internalRates) {
            const auto tank = readFile<double>(fs::path(argv[2]) / ("tank-" + rateName(rate) + ".f64"));
            for (const float semitones : modeSemitones)
                writeFile(fs::path(argv[3]) / renderName(rate, semitones),
                          renderShimmer(tank, rate, semitones));
        }
    } else if (command == "compare" && argc == 4) {
        compare(argv[2], argv[3]);
    } else {
        std::fprintf(stderr, "usage: shimmer_null record DIR | render DIR OUT [sse2] | compare OUT OTHER\n");
        return 2;
    }
    return 0;
}
