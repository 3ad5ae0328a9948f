// What the built bundle costs in a real host, beside a plain hall reverb and a pitch shifter in the same
// host and run. The subjects take turns, a second of audio each, so that a busy machine slows them all
// alike.

#include "hosts/jucehost.h"

#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <string>

namespace {

using host::Sound, hosts::JucePlugin;
using Settings = std::vector<std::pair<const char*, const char*>>;

constexpr const char* hallURI = "https://github.com/michaelwillis/dragonfly-reverb";
constexpr const char* shifterURI = "http://breakfastquay.com/rdf/lv2-rubberband#stereo";
// The smallest blocks that hosts commonly use, where a hop of the shimmer's pitch shifter weighs most.
constexpr int smallBlockFrames = 32;
constexpr int turns = 31;
constexpr int percentileTurns = 40;
// Long enough for the tail to sink through the denormal numbers of both precisions.
constexpr int tailStretches = 24, turnsPerStretch = 15;

const Sound noise = Sound::noise(JucePlugin::sampleRate, 2, int(JucePlugin::sampleRate));
const Sound silence = Sound::silence(noise.sampleRate, 2, noise.frames());

double threadSeconds() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

double heapMiB() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1 << 20);
}

double quantile(std::vector<double> values, double fraction) {
    const auto at = values.begin() + std::ptrdiff_t(fraction * double(values.size()));
    std::ranges::nth_element(values, at);
    return *at;
}

double median(std::vector<double> values) {
    return quantile(std::move(values), 0.5);
}

/// The share of one core that playing a second of sound takes.
double loadOf(JucePlugin& plugin, Sound second) {
    const double start = threadSeconds();
    second = plugin.render(std::move(second));
    return threadSeconds() - start;
}

/// The share of its own duration that all but one block in a thousand stay under.
double slowBlockLoadOf(JucePlugin& plugin, int blockFrames) {
    const double blockSeconds = blockFrames / JucePlugin::sampleRate;
    std::vector<double> loads;
    for (int turn = 0; turn < percentileTurns; ++turn) {
        Sound sound = noise;
        for (int frame = 0; frame < sound.frames(); frame += blockFrames) {
            const double start = threadSeconds();
            plugin.process(sound, frame, blockFrames);
            loads.push_back((threadSeconds() - start) / blockSeconds);
        }
    }
    return quantile(loads, 0.999);
}

JucePlugin playingTarsin(const Settings& settings) {
    JucePlugin plugin = JucePlugin::tarsin();
    for (const auto& [name, text] : settings)
        plugin.set(name, text);
    plugin.render(noise);
    return plugin;
}

void printRow(const char* name, JucePlugin& plugin, JucePlugin& hall, const char* target) {
    std::vector<double> loads, ratios;
    for (int turn = 0; turn < turns; ++turn) {
        loads.push_back(loadOf(plugin, noise));
        ratios.push_back(loads.back() / loadOf(hall, noise));
    }
    std::printf("| %-22s | %7.2f %% | %6.2f | %10.1f %% | %10.1f %% | %-28s |\n", name, 100 * median(loads),
                median(ratios), 100 * slowBlockLoadOf(plugin, JucePlugin::blockFrames),
                100 * slowBlockLoadOf(plugin, smallBlockFrames), target);
    std::fflush(stdout);
}

void printSpeedTable() {
    struct Row {
        const char* name;
        Settings settings;
        const char* target;
    };
    const Row rows[] = {{"defaults", {}, "1.0 x"},
                        {"gate and ducker on", {{"Gate", "-40"}, {"Duck", "-30"}}, "2.0 x"},
                        {"HQ", {{"HQ", "yes"}}, "2.3 x"},
                        {"Shimmer 50 %", {{"Shimmer", "50"}}, "3.0 x, 32-frame block < 25 %"}};

    std::puts("48 kHz, blocks of 128 frames (and of 32 where it says so), noise in, thread CPU time\n");
    std::printf("| %-22s | %9s | %6s | %12s | %12s | %-28s |\n", "Setting", "Of a core", "x Hall",
                "99.9 % block", "99.9 % of 32", "To reach");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(24, '-').c_str(), std::string(11, '-').c_str(),
                std::string(8, '-').c_str(), std::string(14, '-').c_str(), std::string(14, '-').c_str(),
                std::string(30, '-').c_str());
    JucePlugin hall = JucePlugin::lv2(hallURI);
    if (hall.render(noise) == noise)
        throw std::runtime_error("the hall reverb is not running");
    printRow("Dragonfly Hall", hall, hall, "");
    JucePlugin shifter = JucePlugin::lv2(shifterURI);
    shifter.set("Octaves", "1");
    if (shifter.render(noise) == noise)
        throw std::runtime_error("the pitch shifter is not running");
    printRow("Rubber Band, octave up", shifter, hall, "");
    for (const Row& row : rows) {
        JucePlugin tarsin = playingTarsin(row.settings);
        printRow(row.name, tarsin, hall, row.target);
    }
}

void printDyingTail() {
    JucePlugin dying = playingTarsin({}), playing = playingTarsin({});
    double worst = 0;
    for (int stretch = 0; stretch < tailStretches; ++stretch) {
        std::vector<double> ratios;
        for (int turn = 0; turn < turnsPerStretch; ++turn)
            ratios.push_back(loadOf(dying, silence) / loadOf(playing, noise));
        worst = std::max(worst, median(ratios));
    }
    std::printf("\nA tail dying into silence, at its worst: %.2f x the cost with noise (to reach: 1.2 x)\n",
                worst);
}

double instanceMiB(const Settings& settings) {
    const JucePlugin first = playingTarsin({}); // pays for what the host sets up once
    const double before = heapMiB();
    const JucePlugin measured = playingTarsin(settings);
    return heapMiB() - before;
}

} // namespace

int main() {
    printSpeedTable();
    printDyingTail();
    std::printf(
        "One instance without its editor: %.1f MiB (to reach: 10 MiB), or %.1f MiB with HQ and shimmer\n",
        instanceMiB({}), instanceMiB({{"HQ", "yes"}, {"Shimmer", "50"}}));
}
