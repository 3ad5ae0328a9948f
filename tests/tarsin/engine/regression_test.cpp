// The sound is its constants. renders/ holds samples of what a plain, one-sample-at-a-time version of the
// engine made of these scenes; a constant that is one per cent off no longer matches them.

#include "tarsin/engine/rig.h"
#include "zarvo/core/widelanes.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarsin::test {
namespace {

/// A burst of noise, its tail, and after a change of settings the same again: two seconds in all.
struct Scene {
    const char* name;
    double sampleRate;
    int blockFrames, numInputs;
    float peak;
    Settings settings, changes;

    Sound halfOfInput() const {
        return noise(std::size_t(0.6 * sampleRate), peak).paddedTo(std::size_t(sampleRate));
    }
};

// clang-format off
const Scene scenes[] = {
    {"defaults", 44100, 64, 1, 0.25f, {}, {}},
    {"clean", 48000, 128, 2, 0.5f, {{paramAmount, 100}, {paramEarly, -6}, {paramVintage, 0}}, {}},
    {"overdriven", 96000, 100, 2, 1.5f,
     {{paramAmount, 100}, {paramSize, 237}, {paramDecay, 900}, {paramDiffuse, 85}, {paramDrive, 5},
      {paramModAmt, 6}, {paramModHz, 4.5}, {paramBand500, 3}, {paramBand8k, -9}, {paramVintage, 3}}, {}},
    {"dynamics", 48000, 37, 2, 0.5f,
     {{paramAmount, 90}, {paramSize, 40}, {paramDecay, 40}, {paramDiffuse, 20}, {paramGate, -42},
      {paramDuck, -25}, {paramPredelay, 61}, {paramWidth, 180}, {paramVintage, 100}, {paramDrive, -5}},
     {{paramGate, -76}, {paramDuck, -7}}},
    {"automation", 60000, 128, 2, 0.9f, {{paramSize, 70}, {paramDecay, 300}, {paramVintage, 0}},
     {{paramSize, 150}, {paramDiffuse, 30}, {paramBandLF, 6}, {paramBand2k, -12}, {paramEarly, 0},
      {paramDry, -9}, {paramOut, -3}, {paramLoHz, 700}, {paramLoGain, 9}, {paramHiHz, 1500},
      {paramHiGain, 5}, {paramVintage, 80}, {paramDrive, 3}, {paramWidth, 30}, {paramModHz, 0.4}}},
};
// clang-format on

constexpr std::size_t framesKeptPerHalf = 256;

/// Evenly spaced frames, interleaved.
std::vector<float> render(const Scene& scene) {
    Rig rig(scene.settings, scene.sampleRate, scene.blockFrames, scene.numInputs);
    std::vector<float> kept;
    for (const Settings& changes : {Settings{}, scene.changes}) {
        rig.set(changes);
        const Sound output = rig.render(scene.halfOfInput());
        for (std::size_t i = 0; i < framesKeptPerHalf; ++i) {
            const std::size_t frame = i * output.size() / framesKeptPerHalf;
            kept.insert(kept.end(), {output.left[frame], output.right[frame]});
        }
    }
    return kept;
}

class Regression : public testing::TestWithParam<Scene> {};

TEST_P(Regression, NullsAgainstThePlainVersionWithEitherInstructionSet) {
    zarvo::limitInstructionSet(zarvo::InstructionSet::sse2);
    const std::vector<float> baseline = render(GetParam());
    zarvo::limitInstructionSet(zarvo::InstructionSet::avx2);
    EXPECT_EQ(render(GetParam()), baseline);

    std::vector<float> expected(baseline.size());
    std::ifstream file(std::string(RENDERS "/") + GetParam().name + ".f32", std::ios::binary);
    ASSERT_TRUE(file.read(reinterpret_cast<char*>(expected.data()), std::ssize(expected) * sizeof(float)));
    double residual = 0, signal = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        residual += std::pow(baseline[i] - expected[i], 2);
        signal += std::pow(expected[i], 2);
    }
    EXPECT_LT(10 * std::log10(residual / signal), -100);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Regression, testing::ValuesIn(scenes),
                         [](auto scene) { return scene.param.name; });

} // namespace
} // namespace tarsin::test
