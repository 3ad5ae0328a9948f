/*
 * Plays a VST2 host against a probe client: it calls the dispatcher and the function pointers in
 * the effect's record, then checks the results, the texts written and the calls that came back to
 * the host. A TestHost owns one effect, and the tests make their own, so a changed parameter or
 * program does not reach the next test. The chunk tests also compare with a VST3 instance, because
 * the two formats share their saved state. Audio and the resets that go with it are tested apart
 * from this.
 */
#include "../vst3/probe.h"
#include "testhost.h"

#include <cmath>
#include <cstring>

namespace zarvo::vst2 {
namespace {

// The first character lands in the highest byte: "VstP" gives 0x56737450. The array of 5 counts
// the terminator, so a literal of any other length does not compile. The characters must be ASCII,
// as a negative char would spread its sign over the bytes above it.
constexpr std::int32_t fourCharacters(const char (&text)[5]) {
    return text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3];
}

TEST(Effect, DescribesTheClientInItsRecord) {
    // Without a host to call back there is no effect at all, rather than one that fails later.
    EXPECT_EQ(createEffect(nullptr, ProbeClient::create<false>), nullptr);

    TestHost host;
    const AEffect& effect = *host.effect;
    EXPECT_EQ(effect.magic, fourCharacters("VstP"));
    EXPECT_EQ(effect.flags, 0x1031); // editor, replacing, chunks, double replacing
    EXPECT_EQ(effect.numPrograms, 3);
    EXPECT_EQ(effect.numParams, 2);
    EXPECT_EQ(effect.numInputs, 2);
    EXPECT_EQ(effect.numOutputs, 2);
    EXPECT_EQ(effect.initialDelay, 441);
    EXPECT_EQ(effect.ioRatio, 1.f);
    EXPECT_EQ(effect.uniqueID, fourCharacters("Prob"));
    EXPECT_EQ(effect.version, 1230);
    EXPECT_TRUE(
        std::all_of(std::begin(effect.future), std::end(effect.future), [](auto b) { return b == 0xFF; }));
    // This probe takes no MIDI, so it must not ask for any.
    EXPECT_TRUE(host.callsOf(audioMasterWantMidi).empty());

    EXPECT_EQ(host.dispatch(effIdentify), fourCharacters("NvEf"));
    EXPECT_EQ(host.dispatch(effGetVstVersion), 2400);
    EXPECT_EQ(host.dispatch(effGetPlugCategory), 1);
    EXPECT_EQ(host.dispatch(effGetNumProgramCategories), 1);
    EXPECT_EQ(host.text(effGetEffectName), "Probe");
    // The text is cut to 63 characters, which with the terminator make 64 bytes. The product
    // string puts the vendor before the name, so the cut leaves the same 63 characters and "Probe"
    // falls away.
    EXPECT_EQ(host.text(effGetVendorString),
              "A maker whose name goes on and on, for longer than any host has");
    EXPECT_EQ(host.text(effGetProductString),
              std::string("A maker whose name goes on and on, for longer than any host has room for Probe")
                  .substr(0, 63));
}

TEST(Effect, IgnoresOpcodesItDoesNotAnswer) {
    TestHost host;
    for (const int opcode : {0, 9, 16, 21, 30, 44, 49, 63, 64, 1000, -1})
        EXPECT_EQ(host.dispatch(opcode, 1, 1, nullptr, 1), 0) << opcode;
    // Each of these reads or writes through the host's pointer. Without one the answer is 0 and
    // nothing is followed.
    for (const int opcode :
         {effGetChunk, effSetChunk, effProcessEvents, effCanDo, effGetEffectName, effGetVendorString,
          effGetProductString, effGetParamName, effGetParamLabel, effGetParamDisplay, effGetProgramName,
          effGetProgramNameIndexed, effSetProgramName, effString2Parameter, effGetInputProperties,
          effGetOutputProperties, effEditGetRect})
        EXPECT_EQ(host.dispatch(opcode), 0) << "needs a buffer: " << opcode;
}

TEST(Effect, AnswersWhatItCanDo) {
    const struct {
        const char* feature;
        std::intptr_t plain, midi;
    } cases[] = {
        {"receiveVstTimeInfo", 1, 1}, {"receiveVstEvents", 0, 1}, {"receiveVstMidiEvent", 0, 1},
        {"sendVstMidiEvents", 0, 1},  {"sizeWindow", 0, 0},       {"", 0, 0},
    };
    // The template argument decides whether the probe handles MIDI; that is the only difference
    // between the two columns of the table.
    TestHost plain, midi(ProbeClient::create<true>);
    for (const auto& c : cases) {
        char feature[64];
        // The dispatcher takes a pointer to writable memory, which a literal is not, so the
        // question is copied first.
        std::snprintf(feature, sizeof feature, "%s", c.feature);
        EXPECT_EQ(plain.dispatch(effCanDo, 0, 0, feature), c.plain) << c.feature;
        EXPECT_EQ(midi.dispatch(effCanDo, 0, 0, feature), c.midi) << c.feature;
    }
    // Asked for once, although six questions were put to the effect.
    EXPECT_EQ(midi.callsOf(audioMasterWantMidi).size(), 1u);
}

TEST(Effect, DescribesItsPins) {
    TestHost host;
    VstPinProperties pin{};
    ASSERT_EQ(host.dispatch(effGetInputProperties, 0, 0, &pin), 1);
    // The stereo flag marks the first pin of a pair, so pin 0 carries it and pin 1 is only active.
    EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_STREQ(pin.label, "Input 0");
    ASSERT_EQ(host.dispatch(effGetOutputProperties, 1, 0, &pin), 1);
    EXPECT_EQ(pin.flags, kVstPinIsActive);
    EXPECT_STREQ(pin.label, "Output 1");
    // With two pins each way, 2 is the first index past the end.
    EXPECT_EQ(host.dispatch(effGetInputProperties, 2, 0, &pin), 0);
    EXPECT_EQ(host.dispatch(effGetOutputProperties, -1, 0, &pin), 0);
}

TEST(Effect, ClosingDestroysTheClientOnceNoCallOfTheEditorsHoldsIt) {
    TestHost host;
    ASSERT_NE(ProbeClient::latest, nullptr);
    // The hold stands for a call of the editor's that is still running. close() ends the effect
    // for the host, but the client lives until the last hold is dropped. The pointer in latest
    // turning null is the sign that it is gone.
    Hold hold = ProbeClient::latest->hold();
    host.close();
    EXPECT_NE(ProbeClient::latest, nullptr);
    hold.reset();
    EXPECT_EQ(ProbeClient::latest, nullptr);
}

TEST(Parameters, AreDescribedByIndex) {
    TestHost host;
    EXPECT_EQ(host.text(effGetParamName, 0), "Level");
    EXPECT_EQ(host.text(effGetParamLabel, 0), "%");
    EXPECT_EQ(host.text(effGetParamDisplay, 0), "25.00");
    EXPECT_EQ(host.text(effGetParamName, 1), "Switch");
    EXPECT_EQ(host.dispatch(effCanBeAutomated, 0), 1);
    EXPECT_EQ(host.dispatch(effCanBeAutomated, 1), 0);
    // The two indices next to the valid range, 0 and 1. Texts come back empty and numbers as 0.
    for (const int index : {-1, 2}) {
        for (const int opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay})
            EXPECT_EQ(host.text(opcode, index), "") << opcode;
        EXPECT_EQ(host.dispatch(effCanBeAutomated, index), 0);
        EXPECT_EQ(host.effect->getParameter(host.effect, index), 0.f);
        // There is no result to compare: the call has to return without reaching for a parameter
        // that is not there.
        host.effect->setParameter(host.effect, index, 0.5f);
    }

    host.effect->setParameter(host.effect, 0, 0.5f);
    EXPECT_EQ(host.effect->getParameter(host.effect, 0), 0.5f);
    EXPECT_EQ(host.text(effGetParamDisplay, 0), "50.00");
}

TEST(Effect, WritesATextAndItsTerminatorAndNothingPastThem) {
    // Many hosts size the buffer by the published limit, below what is assumed here (8 bytes for a
    // parameter name, not 32); what lies past the terminator is theirs.
    const std::string vendor = "A maker whose name goes on and on, for longer than any host has";
    // A parameter index outside the range still gets an empty text, that is one NUL, so a host
    // that ignores the result finds an end in its buffer.
    const struct {
        std::int32_t opcode, index;
        std::string text;
    } cases[] = {
        {effGetProgramName, 0, "Default"}, {effGetProgramNameIndexed, 2, "Full"},
        {effGetParamLabel, 0, "%"},        {effGetParamLabel, 2, ""},
        {effGetParamDisplay, 0, "25.00"},  {effGetParamDisplay, 2, ""},
        {effGetParamName, 0, "Level"},     {effGetParamName, -1, ""},
        {effGetEffectName, 0, "Probe"},    {effGetVendorString, 0, vendor},
        {effGetProductString, 0, vendor},
    };
    TestHost host;
    // The expected bytes include the terminator, so both a missing NUL and a byte written after it
    // fail here.
    for (const auto& c : cases)
        EXPECT_EQ(host.written(c.opcode, c.index), c.text + '\0') << c.opcode << " for " << c.index;
}

TEST(Effect, CutsATextToTheBufferAndWritesNothingIntoNone) {
    // A size of 4 leaves room for "Tar" and the terminator, and the last two bytes stay "x". A
    // size of 0 leaves no room even for a terminator, so nothing is written. The length of 6 given
    // to std::string keeps the bytes from the NUL on, where the text would otherwise end.
    const struct {
        std::size_t size;
        std::string written;
    } cases[] = {{0, "xxxxxx"},
                 {1, std::string(1, '\0') + "xxxxx"},
                 {4, std::string("Tar\0xx", 6)},
                 {6, std::string("Tarsi\0", 6)}};
    for (const auto& c : cases) {
        std::string buffer(6, 'x');
        copyToHost(buffer.data(), c.size, "Tarsin");
        EXPECT_EQ(buffer, c.written) << c.size;
    }
}

/// A client whose one parameter has a name longer than any host has room for.
class LongNames final : public Client {
public:
    // Called here because a virtual call from the base class's constructor would not reach the
    // overrides below.
    LongNames() { build(); }
    static Owned<Client> create() { return mallocNew<LongNames>(); }

private:
    PluginInfo buildPluginInfo() override { return {.pluginName = "Long names"}; }
    std::vector<LegalIO> buildLegalIO() override { return {{2, 2}}; }
    std::vector<Owned<Parameter>> buildParameters() override {
        std::vector<Owned<Parameter>> parameters;
        // The default value is chosen for its width: "-99999.50" has 9 characters, and a display
        // buffer takes 7 and a terminator.
        parameters.push_back(mallocNew<LinearFloatParameter>(0, "A name of forty characters, or thereabout",
                                                             "Hz", -100000, 100000, -99999.5));
        return parameters;
    }
    void reset(double, int, int, int) override {}
    void processAudio(std::span<const float* const>, std::span<float* const>, int, TimeInfo) override {}
};

TEST(Parameters, NamesAndDisplaysFitTheHostsBuffers) {
    // Hosts have long given names 32 bytes, whatever they once promised, and displays 8.
    TestHost host(LongNames::create);
    // 31 characters and the terminator fill 32 bytes. The cut falls just after a space, which is
    // kept.
    EXPECT_EQ(host.text(effGetParamName, 0, paramNameSize), "A name of forty characters, or ");
    EXPECT_EQ(host.written(effGetParamName, 0), std::string("A name of forty characters, or ") + '\0');
    const std::string display = host.text(effGetParamDisplay, 0, paramDisplaySize);
    EXPECT_EQ(display.size(), paramDisplaySize - 1) << display;
    EXPECT_EQ(display, "-99999."); // as much of "-99999.50" as fits
}

// A refused text returns 0 and leaves the default of 0.25. An accepted one outside the range is
// clamped, so 5 becomes 1 and -2 becomes 0. 1e39 is a finite double but would be infinite as a
// float, so it is refused with the others.
TEST(Parameters, TakeOnlyFiniteTextAndClampIt) {
    const struct {
        const char* text;
        std::intptr_t result;
        float value;
    } cases[] = {
        {"0.75", 1, 0.75f}, {"5", 1, 1},       {"-2", 1, 0},       {"inf", 0, 0.25f},
        {"-inf", 0, 0.25f}, {"nan", 0, 0.25f}, {"1e39", 0, 0.25f}, // beyond a float's range
    };
    for (const auto& c : cases) {
        // A new host for each case, so that 0.25 means "untouched" and not a value left by the
        // case before.
        TestHost host;
        char text[32];
        std::snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(host.dispatch(effString2Parameter, 0, 0, text), c.result) << c.text;
        EXPECT_EQ(host.effect->getParameter(host.effect, 0), c.value) << c.text;
    }
    TestHost host;
    char text[] = "0.5";
    // Index 2 is one past the last parameter.
    EXPECT_EQ(host.dispatch(effString2Parameter, 2, 0, text), 0);
    EXPECT_EQ(host.dispatch(effString2Parameter, 0, 0, nullptr), 0);
}

TEST(Programs, SwitchAndAreNamed) {
    TestHost host;
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.text(effGetProgramName), "Default");
    // The program number travels in the value argument, not in the index. Switching also loads the
    // program's values, hence the 0.5 below.
    host.dispatch(effSetProgram, 0, 1);
    EXPECT_EQ(host.dispatch(effGetProgram), 1);
    EXPECT_EQ(host.effect->getParameter(host.effect, 0), 0.5f);
    // A number outside 0 to 2 is ignored, and program 1 stays current.
    for (const std::intptr_t outside : {-1, 3}) {
        host.dispatch(effSetProgram, 0, outside);
        EXPECT_EQ(host.dispatch(effGetProgram), 1);
    }

    char name[] = "A name of twenty-four ch"; // one more than there is room for
    // Only the current program is renamed: the 24 characters are cut to 23 and a terminator, and
    // program 2 keeps its name.
    host.dispatch(effSetProgramName, 0, 0, name);
    EXPECT_EQ(host.text(effGetProgramName, 0, programNameSize), "A name of twenty-four c");
    EXPECT_EQ(host.text(effGetProgramNameIndexed, 2), "Full");
    EXPECT_EQ(host.dispatch(effGetProgramNameIndexed, 3, 0, name), 0);

    char empty[] = "";
    host.dispatch(effSetProgramName, 0, 0, empty);
    char buffer[programNameSize];
    // An empty name gives the same result, 0, as an index without a program, but the buffer still
    // gets its terminator.
    EXPECT_EQ(host.dispatch(effGetProgramNameIndexed, 1, 0, buffer), 0);
    EXPECT_STREQ(buffer, "");
}

// Asks for the whole state at index 0. The effect writes the address of its own buffer into bytes,
// and the contents are copied out because a later request frees that buffer.
std::vector<std::uint8_t> chunkOf(TestHost& host) {
    void* bytes = nullptr;
    const std::intptr_t size = host.dispatch(effGetChunk, 0, 0, &bytes);
    const auto* start = static_cast<const std::uint8_t*>(bytes);
    return {start, start + size};
}

TEST(Chunk, IsTheVST3StateWithoutItsHead) {
    // A project saved with one format opens with the other: the VST3 state only puts two bytes in front.
    vst3::Hosted vst3;
    // 0.625 is 5/8, which a float holds exactly, so the comparisons below need no tolerance.
    vst3.controller().setParamNormalized(0, 0.625);
    vst3.controller().setParamNormalized(1, 1);
    const host::State state = vst3.state();

    TestHost host;
    // The two must differ beforehand, or the match at the end would prove nothing.
    EXPECT_NE(chunkOf(host), std::vector(state.begin() + 2, state.end()));
    std::vector bytes(state.begin() + 2, state.end());
    ASSERT_EQ(host.dispatch(effSetChunk, 0, std::intptr_t(bytes.size()), bytes.data()), 1);
    EXPECT_EQ(host.effect->getParameter(host.effect, 0), 0.625f);
    EXPECT_EQ(host.effect->getParameter(host.effect, 1), 1.f);
    // Saving again must give the very bytes that were loaded.
    EXPECT_EQ(chunkOf(host), bytes);
}

TEST(Chunk, ThatIsRefusedChangesNothing) {
    TestHost host;
    host.effect->setParameter(host.effect, 0, 0.75f);
    std::vector<std::uint8_t> chunk = chunkOf(host);
    // Moved away from the saved 0.75, so a chunk that is partly applied before it is refused would
    // show.
    host.effect->setParameter(host.effect, 0, 0.25f);
    // Nothing at all, a few bytes, and all but the last byte.
    for (const std::size_t cut : {std::size_t(0), std::size_t(5), chunk.size() - 1}) {
        EXPECT_EQ(host.dispatch(effSetChunk, 0, std::intptr_t(cut), chunk.data()), 0) << cut;
        EXPECT_EQ(host.effect->getParameter(host.effect, 0), 0.25f);
    }
    // The whole chunk is accepted, here with index 1, which hosts use for a single program; so it
    // was the cut that failed above.
    EXPECT_EQ(host.dispatch(effSetChunk, 1, std::intptr_t(chunk.size()), chunk.data()), 1);
    EXPECT_EQ(host.effect->getParameter(host.effect, 0), 0.75f);
}

TEST(Chunk, StaysUntilTheNextOne) {
    // Each chunk is a buffer of its own; the first is freed when the second is made.
    TestHost host;
    void* first = nullptr;
    const std::intptr_t size = host.dispatch(effGetChunk, 0, 0, &first);
    // Compared through a copy, because first must not be read after the second request.
    const std::vector copy(static_cast<std::uint8_t*>(first), static_cast<std::uint8_t*>(first) + size);
    void* second = nullptr;
    // Index 1 gives the same bytes as index 0.
    ASSERT_EQ(host.dispatch(effGetChunk, 1, 0, &second), size);
    EXPECT_EQ(std::memcmp(second, copy.data(), copy.size()), 0);
}

// The product decides when it is a known one. "Some Host" is not, so the vendor is tried next, and
// only when neither is known is the answer unknown.
TEST(HostIdentity, ComesFromTheProductThenTheVendor) {
    const struct {
        const char *product, *vendor;
        DAW daw;
    } cases[] = {
        {"REAPER", "Cockos", DAW::reaper},
        {"", "OBS Studio", DAW::obsStudio},
        {"Some Host", "OBS Studio", DAW::obsStudio},
        {"Live 11", "", DAW::live},
        {"", "", DAW::unknown},
    };
    for (const auto& c : cases) {
        TestHost host;
        // Set after the effect was made, so the test passes only if the host is asked for its
        // names later than that.
        host.product = c.product;
        host.vendor = c.vendor;
        EXPECT_EQ(host.probe->getDAW(), c.daw) << c.product << " / " << c.vendor;
        EXPECT_EQ(host.probe->getPluginFormat(), PluginFormat::vst2);
    }
}

// Only a positive answer counts as a yes, so both 0 and -1 keep the client from asking. Live is
// asked although it answers 0.
TEST(HostIdentity, DecidesWhetherToAskForAResize) {
    const struct {
        const char* product;
        std::intptr_t canSizeWindow;
        bool asks;
    } cases[] = {
        {"Some host", 1, true}, {"Some host", 0, false}, {"Live", 0, true}, {"Some host", -1, false}};
    for (const auto& c : cases) {
        TestHost host;
        host.product = c.product;
        host.canSizeWindow = c.canSizeWindow;
        EXPECT_EQ(host.probe->requestResize(640, 480), c.asks) << c.product << c.canSizeWindow;
        const auto asked = host.callsOf(audioMasterSizeWindow);
        ASSERT_EQ(asked.size(), c.asks ? 1u : 0u);
        if (c.asks) {
            // The width goes in the index and the height in the value.
            EXPECT_TRUE(asked[0].index == 640 && asked[0].value == 480);
        }
    }
}

TEST(HostIdentity, HearsTheGesturesOfTheEditor) {
    TestHost host;
    Parameter& level = host.probe->param(0);
    // Begin and end enclose the change, and each step must reach the host exactly once. The new
    // value goes along as the normalized float.
    level.beginParamEdit();
    level.setFromGUINormalized(0.5);
    level.endParamEdit();
    ASSERT_EQ(host.callsOf(audioMasterBeginEdit).size(), 1u);
    ASSERT_EQ(host.callsOf(audioMasterAutomate).size(), 1u);
    ASSERT_EQ(host.callsOf(audioMasterEndEdit).size(), 1u);
    EXPECT_EQ(host.callsOf(audioMasterAutomate)[0].opt, 0.5f);
}

TEST(HostIdentity, IsToldToRedisplayWhenTheClientChangesEveryValue) {
    TestHost host;
    // One call to redisplay stands in for a notice per parameter.
    host.probe->paramValuesChanged();
    EXPECT_EQ(host.callsOf(audioMasterUpdateDisplay).size(), 1u);
    EXPECT_TRUE(host.callsOf(audioMasterAutomate).empty());
}

TEST(Editor, IsMadeOnDemandAndSizedForTheHost) {
    for (const char* vendor : {"", "obs studio"}) {
        TestHost host;
        host.vendor = vendor;
        // The host passes the address of a pointer, and the effect fills in the address of a
        // rectangle that it owns.
        ERect* rect = nullptr;
        ASSERT_EQ(host.dispatch(effEditGetRect, 0, 0, &rect), 1);
        ASSERT_NE(host.probe->editor(), nullptr);
        // The editor is 400 by 300, so that host is told 800 by 600. Its name is in lower case
        // here and still recognised.
        const int scale = *vendor ? 2 : 1; // that host wants the size the editor is asking for
        EXPECT_TRUE(rect->top == 0 && rect->left == 0 && rect->right == 400 * scale &&
                    rect->bottom == 300 * scale);
    }
    TestHost host;
    EXPECT_EQ(host.dispatch(effEditGetRect), 0);
    // Closing an editor that was never opened is accepted.
    EXPECT_EQ(host.dispatch(effEditClose), 1);
    // Only its address matters: it plays the host's window and is never read here.
    int parent;
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, &parent), 1);
    EXPECT_EQ(host.probe->editor()->parent, &parent);
    EXPECT_EQ(host.dispatch(effEditClose), 1);
    // Closing detaches the editor but keeps it, so it can be opened again.
    EXPECT_EQ(host.probe->editor()->parent, nullptr);
    EXPECT_EQ(host.dispatch(effEditOpen, 0, 0, &parent), 1);
    host.close(); // with the window open
}

} // namespace
} // namespace zarvo::vst2
