/*
 * Checks the meter records that the engine sends to its editor while it plays. MeteredRig has the
 * client create a Listener as that editor, which stores what arrives during render(). The tests
 * read the same vector through rig.records, so it grows with later renders.
 */
#include "support/stubeditor.h"
#include "tarsin/engine/measure.h"

#include <gtest/gtest.h>

namespace tarsin::test {
namespace {

struct Listener final : support::StubEditor, IFeedbackSink {
    std::vector<FeedbackData> records;

    void sendFeedback(const FeedbackData& record) override { records.push_back(record); }
};

struct MeteredRig : Rig {
    explicit MeteredRig(const Settings& settings = {}, double sampleRate = rate)
        : Rig(settings, sampleRate, 128, 2,
              [](TarsinClient&) -> zarvo::Owned<zarvo::IGraphics> { return zarvo::mallocNew<Listener>(); }) {}

    std::vector<FeedbackData>& records = static_cast<Listener*>(client.createGraphicsLazily())->records;
};

TEST(Feedback, ComesWithTheFirstBlockAndThenTwelveTimesASecond) {
    for (const bool hq : {false, true}) {
        MeteredRig rig({{paramHQ, double(hq)}}, 44100);
        // A twelfth of a second is 44100 / 12 = 3675 frames, so 3674 stop one short of the second
        // record.
        rig.render(Sound(3674));
        EXPECT_EQ(rig.records.size(), 1u);
        rig.render(Sound(44100 - 3674));
        EXPECT_EQ(rig.records.size(), 13u);
        EXPECT_EQ(rig.records.back().sampleRate, hq ? 88200 : 44100);
        EXPECT_EQ(rig.records.back().numInputs, 2);
    }
}

TEST(Feedback, IsDroppedWhileAnotherThreadHoldsTheEditor) {
    MeteredRig rig;
    ASSERT_TRUE(rig.client.graphicsAcquire());
    rig.render(Sound(128));
    EXPECT_TRUE(rig.records.empty());
    // Still held: a render that finds the editor taken must not release it.
    EXPECT_FALSE(rig.client.graphicsAcquire());
    rig.client.graphicsRelease();
}

TEST(Feedback, EachFieldReadsItsOwnSignal) {
    MeteredRig rig(
        {{paramAmount, 100}, {paramDry, -6.0206}, {paramDuck, -40}, {paramGate, -70}, {paramOut, -20}});
    Sound input = tone(3010, frames(3), 0.8);
    std::ranges::fill(input.right, 0);
    const Sound output = rig.render(input);

    const FeedbackData& record = rig.records.back();
    // -6.0206 dB is a factor of 0.5, hence 0.8 * 0.5 = 0.4. The level is the mean of the rectified
    // sine, 2 / pi of its peak.
    EXPECT_NEAR(record.dry.peak[0], 0.4, 0.005);
    EXPECT_NEAR(record.dry.level[0], 0.4 * 2 / std::numbers::pi, 0.005);
    EXPECT_NEAR(record.dry.peak[1], 0, 1e-6);
    EXPECT_EQ(record.early.peak[0], 0);
    EXPECT_GT(record.reverb.level[1], 0.001);
    // The right input is silent, so the right output is reverb alone, at -20 dB or a tenth.
    EXPECT_NEAR(record.output.level[1], 0.1 * record.reverb.level[1], 0.005 * record.reverb.level[1]);
    EXPECT_NEAR(record.duck.peak, 0.8, 0.01);
    EXPECT_NEAR(record.duck.gain, 0.38, 0.08);
    EXPECT_GT(record.gate.level, record.reverb.level[1]);
    EXPECT_NEAR(record.gate.gain, 1, 0.01);

    const auto loudest = std::ranges::max_element(record.spectrumDb) - record.spectrumDb.begin();
    // Bins are 17920 / 288 = 62.2 Hz apart, which puts 3010 Hz near bin 47.
    EXPECT_NEAR(80 + double(loudest) * (18000 - 80) / 288, 3010, 100);
}

TEST(Feedback, TellsOfTheTanksDecayAndResonance) {
    const auto firstRecord = [](const Settings& settings, double sampleRate) {
        MeteredRig rig(settings, sampleRate);
        rig.render(Sound(1));
        return rig.records.at(0);
    };
    const FeedbackData usual = firstRecord({}, rate), ringing = firstRecord({{paramBand500, 8}}, rate),
                       silent = firstRecord({{paramBand500, 8}}, 32000);
    using Flags = std::array<bool, numBands>;
    EXPECT_NEAR(usual.decayEstimate, 0.559205, 1e-5);
    EXPECT_EQ(usual.resonanceFlags, Flags{});
    EXPECT_EQ(ringing.decayEstimate, INFINITY);
    EXPECT_EQ(ringing.resonanceFlags, (Flags{false, false, true}));
    // The same band gain that rings for ever at 48 kHz raises no flag here, where the tank is
    // silent. NaN equals nothing, hence isnan().
    EXPECT_TRUE(std::isnan(silent.decayEstimate));
    EXPECT_EQ(silent.resonanceFlags, Flags{});
}

} // namespace
} // namespace tarsin::test
