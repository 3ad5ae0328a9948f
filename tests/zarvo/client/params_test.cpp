/*
 * Checks how parameters convert between plain values, normalised values and text, and how changes
 * reach the host and the listeners. The conversion tests use free-standing parameters, while the
 * gesture test needs a SmallClient with a recording host attached. Values enter through
 * setFromHost or setValueFromGUI, and the difference matters: the latter is reported to the host,
 * the former is not.
 */
#include "smallclient.h"
#include "support/recordinghost.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zarvo;

namespace {

std::string textOf(const Parameter& parameter, double normalized) {
    char text[32];
    parameter.stringFromNormalizedValue(normalized, text);
    return text;
}

// The counter is atomic because one test notifies from a second thread while the main thread reads
// it.
struct CountingListener final : IParameterListener {
    void onParameterChanged(Parameter&) override { ++changes; }
    std::atomic<int> changes = 0;
};

TEST(FloatParameter, EveryLawMapsBothWaysAndStaysInRange) {
    LinearFloatParameter linear(0, "", "", -6, 6, 0);
    LogFloatParameter log(0, "", "", 0.05, 5, 3);
    LogFloatParameterEx offset(0, "", "", 0, 240, 0, 1, 30);
    LogFloatParameterEx shaped(0, "", "", 10, 4000, 100, 1.37965422424, 0);
    PowFloatParameter power(0, "", "", 1, 9, 1, 3);
    GainParameter gain(0, "", 12, -INFINITY);
    // Each row pairs a plain value with its normalised one. For the offset law the middle is
    // sqrt(30 * 270) - 30 = 60; for the power law it is 1 + 8 * 0.5^3 = 2; for the gain, 0 dB
    // below a top of 12 dB lies at 10^(-12/40).
    const std::tuple<FloatParameter&, double, double> cases[] = {{linear, 3, 0.75}, {log, 0.5, 0.5},
                                                                 {offset, 60, 0.5}, {shaped, 100, 0.5},
                                                                 {power, 2, 0.5},   {gain, 0, 0.501187234}};

    for (const auto& [parameter, plain, normalized] : cases) {
        SCOPED_TRACE(plain);
        EXPECT_NEAR(parameter.toNormalized(plain), normalized, 1e-6);
        parameter.setFromHost(normalized);
        // NaN must leave the value just set in place, which the next check confirms.
        parameter.setFromHost(NAN);
        EXPECT_NEAR(parameter.value(), plain, 1e-3);

        parameter.setFromHost(1e30);
        EXPECT_NEAR(parameter.value(), parameter.maxValue(), 1e-9);
        parameter.setFromHost(-INFINITY);
        // Compared exactly because the gain's minimum is minus infinity, and a difference of two
        // infinities is NaN.
        EXPECT_EQ(parameter.value(), parameter.minValue());
        EXPECT_EQ(parameter.normalizedValueFromString("-inf"), 0.0);
        EXPECT_EQ(parameter.normalizedValueFromString("1e999"), 1.0);
        // The result is false when no value could be read, which differs from a value of 0.0.
        EXPECT_FALSE(parameter.normalizedValueFromString("nan"));
    }
}

TEST(Parameter, WritesAndReadsTexts) {
    GainParameter gain(0, "", 12, 0);
    gain.setDecimals(1);
    const IntegerParameter integer(0, "", "", 0, 5, 0);
    constexpr std::string_view names[] = {"LOW", "MIDDLE", "HIGH"};
    // The default index 9 is past the last name and ends up at HIGH, as the cut text below shows.
    const EnumParameter choice(0, "", names, 9);
    const BoolParameter toggle(0, "", false);

    EXPECT_EQ(textOf(gain, 1), "12.0");
    EXPECT_EQ(textOf(gain, 0), "-inf");
    // 0.5 of the range 0 to 5 is 2.5, which rounds up to 3, while 0.49 gives 2.45 and so 2.
    EXPECT_EQ(textOf(integer, 0.5), "3");
    EXPECT_EQ(textOf(integer, 0.49), "2");
    EXPECT_EQ(textOf(choice, NAN), "LOW");
    EXPECT_EQ(textOf(toggle, 0.5), "yes");
    char cut[3];
    choice.toDisplayN(cut);
    EXPECT_STREQ(cut, "HI");

    EXPECT_EQ(gain.normalizedValueFromString("abc"), gain.getNormalizedDefault());
    EXPECT_FALSE(gain.normalizedValueFromString(std::string(128, '1')));
    // Hexadecimal is accepted and the fraction dropped: 4 / 5 = 0.8. Rounding 4.5625 would have
    // given 5.
    EXPECT_EQ(integer.normalizedValueFromString("0x4.9"), 0.8);
    EXPECT_EQ(choice.normalizedValueFromString("MIDDLE"), 0.5);
    EXPECT_FALSE(choice.normalizedValueFromString("middle"));
    EXPECT_EQ(toggle.normalizedValueFromString("no"), 0.0);
    EXPECT_FALSE(toggle.normalizedValueFromString("Yes"));
}

// A value a hair below zero, as a gain at 0 dB comes back from its normalised value, reads as zero, of
// whatever law and at whatever precision; a value that shows a digit keeps its sign.
TEST(FloatParameter, NoTextShowsANegativeZero) {
    GainParameter gain(0, "", 12, 0);
    LinearFloatParameter linear(0, "", "", -18, 18, 0);
    LogFloatParameterEx offset(0, "", "", -10, 240, 0, 1, 20);
    PowFloatParameter power(0, "", "", -1, 1, 0, 3);
    struct Case {
        FloatParameter& parameter;
        double plain;
        int decimals;
        const char* shown;
    };
    // Each law is tried on both sides of the rounding limit: -0.049 at one decimal rounds to zero
    // and loses its sign, -0.06 rounds to -0.1 and keeps it. Without decimals the text is still
    // two characters wide, hence the space in " 0".
    const Case cases[] = {
        {gain, 0, 1, "0.0"},      {gain, 0, 2, "0.00"},        {gain, -0.049, 1, "0.0"},
        {gain, -0.06, 1, "-0.1"}, {linear, -0.04, 1, "0.0"},   {linear, -0.4, 0, " 0"},
        {linear, -0.6, 0, "-1"},  {offset, -0.004, 2, "0.00"}, {offset, -0.006, 2, "-0.01"},
        {power, -1e-4, 1, "0.0"}, {power, -0.2, 1, "-0.2"},
    };
    for (const Case& c : cases) {
        c.parameter.setDecimals(c.decimals);
        SCOPED_TRACE(testing::Message() << c.plain << " with " << c.decimals << " decimals");
        EXPECT_EQ(textOf(c.parameter, c.parameter.toNormalized(c.plain)), c.shown);
        // The stored value takes another path to text than the direct conversion above, and both
        // must agree.
        c.parameter.setFromHost(c.parameter.toNormalized(c.plain));
        char shown[32];
        c.parameter.toDisplayN(shown);
        EXPECT_STREQ(shown, c.shown);
    }
}

TEST(Parameter, AGestureReachesTheHostAndShutsOutAutomation) {
    SmallClient client;
    support::RecordingHost host;
    client.setHostCommand(&host);
    auto& drive = client.param<FloatParameter>(0);
    CountingListener listener;
    drive.addListener(&listener);

    drive.beginParamEdit();
    drive.setValueFromGUI(3);
    // Arrives during the edit and is dropped: the value stays 3 and the listener hears one change.
    drive.setFromHost(0);
    drive.endParamEdit();
    EXPECT_EQ(host.takeCalls(), "bpe");
    // The host gets the normalised value: 3 in -6 to 6 is 9 / 12.
    EXPECT_EQ(host.lastValue, 0.75f);
    EXPECT_EQ(drive.value(), 3);
    EXPECT_EQ(listener.changes, 1);

    drive.setFromHost(0);
    // Automation from the host is not echoed back to it, but the listener still hears of it.
    EXPECT_EQ(host.takeCalls(), "");
    EXPECT_EQ(drive.value(), -6);
    EXPECT_EQ(listener.changes, 2);
}

TEST(Parameter, ListenersComeAndGoWhileTheAudioThreadNotifies) {
    BoolParameter parameter(0, "", false);
    CountingListener resident;
    parameter.addListener(&resident);
    std::atomic<bool> done = false;
    int sent = 0;
    {
        Thread audio([&] {
            for (; !done; ++sent)
                parameter.setFromHost(1);
        });
        // Runs on until the audio thread has notified 1000 times, so that the two threads really
        // overlap. Each visitor is destroyed at the end of its round, so removeListener must not
        // return while a notification can still reach it.
        for (int i = 0; i < 200 || resident.changes < 1000; ++i) {
            const auto visitor = std::make_unique<CountingListener>();
            parameter.addListener(visitor.get());
            parameter.removeListener(visitor.get());
        }
        // Must be set before the scope ends the thread, whose loop has no other exit. The plain
        // int `sent` is read after that. Equality also shows that repeating an unchanged value
        // notifies each time.
        done = true;
    }
    EXPECT_EQ(resident.changes, sent);
}

} // namespace
