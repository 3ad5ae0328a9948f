#include "tarsin/engine/measure.h"

#include <gtest/gtest.h>

namespace tarsin::test {
namespace {

/// What a factory preset sounds like, in figures.
struct Character {
    double decaySeconds; ///< Of the wet buses, around 1 kHz.
    double brightnessHz; ///< The mean frequency, by power, of the wet buses on white noise.
    double loudnessDb;   ///< Of the preset as it stands, on notes of dull noise, against the notes alone.
    float peak;          ///< On those notes, which peak near -6 dBFS.

    /// Listens to the tail for `tailSeconds`, in which it should fall by 45 dB or more.
    Character(int preset, double tailSeconds) {
        Rig rigs[]{Rig(), Rig(), Rig()};
        for (Rig& rig : rigs)
            rig.client.presetBank().loadPresetFromHost(preset);
        decaySeconds = test::decaySeconds(band(wetResponse(rigs[0], tailSeconds).left, 1000));
        brightnessHz = brightnessOf(rigs[1]);

        const Sound input = notes(), output = rigs[2].render(input);
        loudnessDb =
            (levelDb(output.left, 0, 3) + levelDb(output.right, 0, 3)) / 2 - levelDb(input.left, 0, 3);
        peak = peakOf(output);
    }

private:
    static double brightnessOf(Rig& rig) {
        rig.set({{paramAmount, 100}, {paramDry, off}});
        const Channel output = rig.render(noise(frames(1), 0.05f)).left, slope = filtered(output, {1, -1});
        return rate / std::numbers::pi *
               std::asin(std::pow(10, (levelDb(slope, 0, 1) - levelDb(output, 0, 1)) / 20) / 2);
    }

    /// Two a second, in the middle of the stereo field, with most of their power between 100 Hz and 2 kHz.
    static Sound notes() {
        Sound sound(frames(3));
        sound.left = filtered(noise(sound.size(), 1.4f).left,
                              generateBiquad(zarvo::BiquadType::bandPass, 450, rate, 0, 0.35));
        for (std::size_t i = 0; i < sound.size(); ++i)
            sound.right[i] = sound.left[i] *= 1 - float(i % frames(0.5)) / frames(0.5);
        return sound;
    }
};

struct Published {
    const char* name;
    double decaySeconds, brightnessHz;
};

// In the bank's order. The README quotes the decay times.
constexpr Published published[]{
    {"Default", 2.5, 5600},     {"Underground", 4.5, 3400},     {"Hall of Gods", 10.7, 7600},
    {"Vocal Plate", 2.2, 8600}, {"Dark Plate", 3.2, 3500},      {"Forest", 1.9, 7700},
    {"Cellar", 0.85, 3900},     {"Bright Chamber", 1.4, 11100}, {"Dark Chamber", 1.5, 3500},
    {"Church", 6, 6700},        {"Heaven", 12.7, 10400},        {"Gated Snare", 0.4, 11300},
    {"Living Hall", 3.8, 7400}, {"Outdoor Grass", 0.45, 7100},  {"Presence", 0.27, 11000},
    {"Studio", 0.65, 9100},     {"Vocal Hall", 3.2, 7500}};

class EveryPreset : public testing::TestWithParam<int> {};

TEST_P(EveryPreset, SoundsAsPublishedAndKeepsTheLevelOfTheOthers) {
    const auto [name, decay, brightness] = published[GetParam()];
    EXPECT_EQ(TarsinClient().presetBank().presetName(GetParam()), name);

    const Character measured(GetParam(), decay + 0.3);
    // For the README's table: --gtest_output=xml:FILE keeps them.
    RecordProperty("decaySeconds", std::to_string(measured.decaySeconds));
    RecordProperty("brightnessHz", std::to_string(measured.brightnessHz));
    RecordProperty("loudnessDb", std::to_string(measured.loudnessDb));
    RecordProperty("peak", std::to_string(measured.peak));
    EXPECT_NEAR(measured.decaySeconds / decay, 1, 0.1);
    EXPECT_NEAR(measured.brightnessHz / brightness, 1, 0.05);
    EXPECT_NEAR(measured.loudnessDb, -3, 1.2);
    EXPECT_LT(measured.peak, 0.7);
}

INSTANTIATE_TEST_SUITE_P(Factory, EveryPreset, testing::Range(0, int(std::size(published))));

TEST(FactoryBank, HoldsTheTablesValuesUnclampedAndSpareProgramsAfterThem) {
    TarsinClient client;
    const auto image = makeFactoryBank(client);
    EXPECT_EQ(image.size(), 6652u);
    EXPECT_EQ(zarvo::loadPresetsFromFXB(client, image).size(), 28u);
    ASSERT_EQ(client.presetBank().numPresets(), std::ssize(published));

    for (int preset = 1; preset < std::ssize(published); ++preset) {
        client.presetBank().loadPresetFromHost(preset);
        for (const auto [param, value] : factoryPresets()[preset].settings)
            EXPECT_NEAR(plainValue(client.param(param)), value, 1e-5 * std::abs(value) + 1e-5) << preset;
    }
}

// Projects store normalised values, so the laws are as binding as the order.
TEST(Parameters, KeepTheirNamesAndLaws) {
    const struct {
        ParamIndex index;
        const char *name, *atQuarterTravel;
        double normalizedDefault;
    } cases[] = {{paramReverb, "Reverb", "-12.1", 0.5012}, {paramShimmerMode, "Shimmer Mode", "MYSTERY", 0.4},
                 {paramSize, "Size", "58", 0.5},           {paramDecay, "Decay", "24", 0.5},
                 {paramPredelay, "Predelay", "22", 0},     {paramModHz, "Mod Hz", "0.2", 0.8891},
                 {paramModAmt, "Mod Amt", "0.2", 0.5006},  {paramWidth, "Width", "50", 0.5},
                 {paramDuck, "Duck", "-45.0", 1},          {paramHiHz, "Hi Hz", "112", 0.8580},
                 {paramBandLF, "LF", "-8.0", 0.5},         {paramEnabled, "Enabled", "no", 1}};
    const TarsinClient client;
    EXPECT_EQ(client.numParams(), 44);
    for (const auto& [index, name, atQuarterTravel, normalizedDefault] : cases) {
        char text[32];
        client.param(index).stringFromNormalizedValue(0.25, text);
        EXPECT_EQ(client.param(index).name(), name);
        EXPECT_STREQ(text, atQuarterTravel);
        EXPECT_NEAR(client.param(index).getNormalizedDefault(), normalizedDefault, 1e-4) << name;
    }
}

// A host lists each parameter by the text of its normalised value, from which a gain at 0 dB comes back a
// hair below zero.
TEST(Parameters, ReadTheirDefaultsWithoutANegativeZero) {
    const TarsinClient client;
    for (int index = 0; index < client.numParams(); ++index) {
        const zarvo::Parameter& parameter = client.param(index);
        char text[32];
        parameter.stringFromNormalizedValue(parameter.getNormalizedDefault(), text);
        const std::string_view shown = text;
        EXPECT_FALSE(shown.starts_with('-') && shown.find_first_not_of("0.", 1) == shown.npos)
            << parameter.name() << " reads " << shown;
    }
    for (const ParamIndex unity : {paramReverb, paramOut}) {
        char text[32];
        client.param(unity).stringFromNormalizedValue(client.param(unity).getNormalizedDefault(), text);
        EXPECT_STREQ(text, "0.0");
    }
}

} // namespace
} // namespace tarsin::test
