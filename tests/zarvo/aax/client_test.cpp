// The effect-parameters object around a probe client, driven by the stand-in host.

#include "probeentry.h"
#include "standin.h"
#include "zarvo/aax/client.h"
#include "zarvo/aax/describe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

namespace zarvo::aax {
namespace {

using standin::HostString;

class Effect : public testing::Test {
protected:
    // The latest probe is the one this instance has just created, so it may be read only after
    // instance is built. The input count is a parameter for the mono fixture below.
    explicit Effect(int inputs = 2)
        : instance(host, CreateAAXClient, StaticRenderAudio, inputs, 2), effect(instance.effect()),
          client(*ProbeClient::latest) {}

    // Copies the text out whatever the result, so id is overwritten on failure too.
    AAX_Result idOf(int hostIndex, std::string& id) {
        HostString text;
        const AAX_Result result = effect.GetParameterIDFromIndex(hostIndex, &text);
        id = text.text;
        return result;
    }
    std::string valueString(const char* id) {
        HostString text;
        EXPECT_EQ(effect.GetParameterValueString(id, &text, 32), AAX_SUCCESS);
        return text.text;
    }
    // Compares exactly, so a bypass stored as 0.5 or 0.49 instead of being snapped to 1 or 0 would
    // not read as on.
    bool bypassed() {
        double value = -1;
        EXPECT_EQ(effect.GetParameterNormalizedValue("MasterBypassID", &value), AAX_SUCCESS);
        return value == 1.0;
    }

    // Members are initialised in this order, and each one below needs those above it: the instance
    // takes the host, and the two references point to objects that exist once the instance does.
    // Keep the order when adding members.
    standin::Host host;
    standin::Instance instance;
    AAX_IACFEffectParameters_V3& effect;
    ProbeClient& client;
};

// The bypass takes host index 0 and shifts the client's parameters up by one, so host index 2 is
// client parameter 1 with the ID "1". With two parameters the count is 3, which makes 3 the first
// invalid index. The bypass is not among the IDs registered with the controller.
TEST_F(Effect, NamesTheBypassFirstAndEachParameterByItsIndex) {
    std::int32_t count = 0;
    EXPECT_EQ(effect.GetNumberOfParameters(&count), AAX_SUCCESS);
    EXPECT_EQ(count, 3);
    std::string id;
    EXPECT_EQ(idOf(0, id), AAX_SUCCESS);
    EXPECT_EQ(id, "MasterBypassID");
    EXPECT_EQ(idOf(2, id), AAX_SUCCESS);
    EXPECT_EQ(id, "1");
    EXPECT_EQ(idOf(3, id), AAX_ERROR_INVALID_PARAMETER_INDEX);
    EXPECT_EQ(idOf(-1, id), AAX_ERROR_INVALID_PARAMETER_INDEX);
    EXPECT_EQ(instance.controller().registered, (std::set<std::string>{"0", "1"}));
}

// The whole ID must read as a number within the parameter range. Leading spaces, zeros and a plus
// sign are accepted, so "01" means parameter 1 at host index 2, while trailing letters and
// overflowing digits are refused.
TEST_F(Effect, ResolvesIDsAsTheCLibraryReadsNumbers) {
    const struct {
        const char* id;
        AAX_Result result;
        std::int32_t index;
    } cases[] = {
        {"MasterBypassID", AAX_SUCCESS, 0},
        {"1", AAX_SUCCESS, 2},
        {"01", AAX_SUCCESS, 2},
        {" 1", AAX_SUCCESS, 2},
        {"+0", AAX_SUCCESS, 1},
        {"1a", AAX_ERROR_INVALID_PARAMETER_ID, -7},
        {"", AAX_ERROR_INVALID_PARAMETER_ID, -7},
        {"-1", AAX_ERROR_INVALID_PARAMETER_ID, -7},
        {"2", AAX_ERROR_INVALID_PARAMETER_ID, -7},
        {"99999999999999999999", AAX_ERROR_INVALID_PARAMETER_ID, -7},
        {"masterbypassid", AAX_ERROR_INVALID_PARAMETER_ID, -7},
    };
    for (const auto& c : cases) {
        // Reset for each case: -7 is no valid index, so finding it afterwards proves that a
        // refused ID leaves the output alone.
        std::int32_t index = -7;
        EXPECT_EQ(effect.GetParameterIndex(c.id, &index), c.result) << '"' << c.id << '"';
        EXPECT_EQ(index, c.index) << '"' << c.id << '"';
    }
}

TEST_F(Effect, DescribesEachParameter) {
    std::int32_t steps = 0, type = -1;
    HostString name;
    EXPECT_EQ(effect.GetParameterNumberOfSteps("MasterBypassID", &steps), AAX_SUCCESS);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(effect.GetParameterNumberOfSteps("0", &steps), AAX_SUCCESS);
    EXPECT_EQ(steps, 2048);
    EXPECT_EQ(effect.GetParameterNumberOfSteps("1", &steps), AAX_SUCCESS);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(effect.GetParameterType("0", &type), AAX_SUCCESS);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(effect.GetParameterType("1", &type), AAX_SUCCESS);
    EXPECT_EQ(type, 0);
    // The length is a limit in characters: 6 cuts "Master Bypass" to "Master", and 40 returns the
    // whole name without padding.
    EXPECT_EQ(effect.GetParameterNameOfLength("MasterBypassID", &name, 6), AAX_SUCCESS);
    EXPECT_EQ(name.text, "Master");
    EXPECT_EQ(effect.GetParameterNameOfLength("MasterBypassID", &name, 40), AAX_SUCCESS);
    EXPECT_EQ(name.text, "Master Bypass");
    EXPECT_EQ(effect.GetParameterNameOfLength("0", &name, 3), AAX_SUCCESS);
    EXPECT_EQ(name.text, "Lev");
    // Starts at 2 so that neither expected answer, 0 or 1, can come from a call that wrote
    // nothing.
    AAX_CBoolean automatable = 2;
    EXPECT_EQ(effect.GetParameterIsAutomatable("1", &automatable), AAX_SUCCESS);
    EXPECT_EQ(automatable, 0);
    EXPECT_EQ(effect.GetParameterIsAutomatable("MasterBypassID", &automatable), AAX_SUCCESS);
    EXPECT_EQ(automatable, 1);
    // The host can neither change a default nor obtain a parameter object; it has to work through
    // IDs and values.
    EXPECT_EQ(effect.SetParameterDefaultNormalizedValue("0", 0.5), AAX_ERROR_UNIMPLEMENTED);
    void* parameter = nullptr;
    EXPECT_EQ(effect.GetParameter("0", &parameter), AAX_ERROR_INVALID_PARAMETER_ID);
}

TEST_F(Effect, TurnsTheBypassOnFromHalfway) {
    EXPECT_FALSE(bypassed());
    effect.SetParameterNormalizedValue("MasterBypassID", 0.5);
    EXPECT_TRUE(bypassed());
    EXPECT_EQ(valueString("MasterBypassID"), "on");
    effect.SetParameterNormalizedValue("MasterBypassID", 0.49);
    EXPECT_FALSE(bypassed());
    // Adds to the current state: the bypass is off, and a step of 0.5 reaches the threshold.
    effect.SetParameterNormalizedRelative("MasterBypassID", 0.5);
    EXPECT_TRUE(bypassed());

    HostString text;
    effect.GetParameterStringFromValue("MasterBypassID", 0.49, &text, 10);
    EXPECT_EQ(text.text, "off");
    double value = -1;
    // Only the exact spelling "on" means 1. Other text, including a different case or a trailing
    // space, converts to 0 and still reports success.
    for (const char* spelling : {"ON", "on ", "o"}) {
        text.text = spelling;
        EXPECT_EQ(effect.GetParameterValueFromString("MasterBypassID", &value, &text), AAX_SUCCESS);
        EXPECT_EQ(value, 0.0) << spelling;
    }
    text.text = "on";
    effect.GetParameterValueFromString("MasterBypassID", &value, &text);
    EXPECT_EQ(value, 1.0);
}

// The relative step would reach 0.9 + 0.3 = 1.2 and is clamped to 1. Both calls count as one
// change each, and the test compares with the count taken beforehand because the starting value is
// not fixed. Converting text only returns a value in the normalized range, so "50" gives 0.5.
TEST_F(Effect, SetsParametersAndCountsTheChanges) {
    std::int32_t before = 0, after = 0;
    effect.GetNumberOfChanges(&before);
    effect.SetParameterNormalizedValue("0", 0.9);
    effect.SetParameterNormalizedRelative("0", 0.3);
    double value = 0;
    effect.GetParameterNormalizedValue("0", &value);
    EXPECT_EQ(value, 1.0);
    effect.GetNumberOfChanges(&after);
    EXPECT_EQ(after, before + 2);
    EXPECT_EQ(valueString("0"), "100.00");

    HostString text;
    text.text = "50";
    EXPECT_EQ(effect.GetParameterValueFromString("0", &value, &text), AAX_SUCCESS);
    EXPECT_NEAR(value, 0.5, 1e-6);
    text.text = std::string(200, '9'); // longer than any number
    EXPECT_EQ(effect.GetParameterValueFromString("0", &value, &text), AAX_ERROR_INVALID_STRING_CONVERSION);
}

TEST_F(Effect, KeepsEveryBitOfTheHostsValue) {
    // Through a float, 0.1 would read back as 0.10000000149011612, not the value the host set.
    for (const double set : {0.1, 1.0 / 3, 0.7000000000000001}) {
        double value = -1;
        effect.SetParameterNormalizedValue("0", set);
        effect.GetParameterNormalizedValue("0", &value);
        EXPECT_EQ(value, set) << std::setprecision(17) << value;
        // Repeats the check through the host's update call. Writing 1 - set instead of the same
        // number means a value left over from the first write would fail.
        effect.UpdateParameterNormalizedValue("0", 1 - set, 0);
        effect.GetParameterNormalizedValue("0", &value);
        EXPECT_EQ(value, 1 - set) << std::setprecision(17) << value;
    }
}

/// The chunk as the host keeps it: a record with its data from byte 56.
struct HostChunk {
    // The size follows from the offset of fData, where the data begins, and leaves one byte more
    // than the data needs. The vector starts zeroed.
    explicit HostChunk(std::uint32_t size) : bytes(offsetof(AAX_SPlugInChunk, fData) + size + 1) {}
    // Points into bytes, so the result is valid only while this object lives and its vector is not
    // resized.
    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*>(bytes.data()); }
    std::vector<std::uint8_t> bytes;
};

// The order matters: a host asks for the size, allocates, and only then fetches the chunk.
// Requests with a wrong index or ID must also zero their output, which is why id and size start at
// nonzero values.
TEST_F(Effect, SavesComparesAndRestoresItsChunk) {
    const AAX_CTypeID zarv = fourCC("Zarv");
    AAX_CTypeID id = 1;
    EXPECT_EQ(effect.GetChunkIDFromIndex(0, &id), AAX_SUCCESS);
    EXPECT_EQ(id, zarv);
    EXPECT_EQ(effect.GetChunkIDFromIndex(1, &id), AAX_ERROR_INVALID_CHUNK_INDEX);
    EXPECT_EQ(id, 0u);
    std::uint32_t size = 7;
    EXPECT_EQ(effect.GetChunkSize(fourCC("Othr"), &size), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_EQ(size, 0u);
    ASSERT_EQ(effect.GetChunkSize(zarv, &size), AAX_SUCCESS);

    effect.SetParameterNormalizedValue("0", 0.75);
    HostChunk saved(size);
    ASSERT_EQ(effect.GetChunk(zarv, saved.get()), AAX_SUCCESS);
    // The size was asked for before the parameter changed and must still fit afterwards.
    EXPECT_EQ(std::uint32_t(saved.get()->fSize), size);
    AAX_CBoolean equal = 0;
    effect.CompareActiveChunk(saved.get(), &equal);
    EXPECT_TRUE(equal);

    // Moves the parameter away from the saved value, so that the comparison has to fail and the
    // restore has something to change back.
    effect.SetParameterNormalizedValue("0", 0.25);
    effect.CompareActiveChunk(saved.get(), &equal);
    EXPECT_FALSE(equal);
    ASSERT_EQ(effect.SetChunk(zarv, saved.get()), AAX_SUCCESS);
    effect.CompareActiveChunk(saved.get(), &equal);
    EXPECT_TRUE(equal);
    // Reads the client's own parameter, not the host-facing value, to show that the restored state
    // reached the plug-in. The tolerance allows for rounding to float.
    EXPECT_NEAR(client.param(0).getNormalized(), 0.75, 1e-6);

    EXPECT_EQ(effect.SetChunk(fourCC("Othr"), saved.get()), AAX_ERROR_INVALID_CHUNK_ID);
    // Damages the saved chunk for good, so this check has to come after the successful restore.
    saved.get()->fData[2] ^= 0xFF; // the magic
    EXPECT_EQ(effect.SetChunk(zarv, saved.get()), AAX_ERROR_INVALID_CHUNK_ID);
    EXPECT_NEAR(client.param(0).getNormalized(), 0.75, 1e-6);
}

// Makes a repeating ramp per channel, scaled by the channel number plus one so that swapped
// channels are noticed. The period of 977 frames is no multiple of a 128-frame slice, so audio
// written one slice too early or late differs as well.
std::vector<std::vector<float>> ramp(int channels, int frames) {
    std::vector<std::vector<float>> sound(channels, std::vector<float>(frames));
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            sound[c][i] = float(c + 1) * float(i % 977) / 977.0f;
    return sound;
}

// The probe swaps the channels and doubles them, hence the crossed indexes. Exact comparison is
// fine because doubling a float loses nothing here. At 128 frames per slice, 3000 frames need at
// least 24 slices, and their lengths must add up with none lost or repeated.
TEST_F(Effect, RendersABlockLongerThanTheScratchInSlices) {
    const auto input = ramp(2, 3000);
    const auto output = instance.render(input, 3000);
    ASSERT_EQ(output.size(), 2u);
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(output[0][i], 2 * input[1][i]) << i;
        ASSERT_EQ(output[1][i], 2 * input[0][i]) << i;
    }
    ASSERT_FALSE(client.resets.empty());
    EXPECT_EQ(client.resets.back().maxFrames, 128); // the probe's own limit within the 1024
    int frames = 0;
    for (const auto& slice : client.slices)
        frames += slice.frames;
    EXPECT_EQ(frames, 3000);
}

// The first block resets the engine once; further blocks with the same rate and the bypass do not.
// Each later expectation counts on the resets before it, so the steps can't be reordered.
TEST_F(Effect, ResetsOnARateOrLayoutChangeAndAfterAFieldReset) {
    const auto input = ramp(2, 64);
    instance.render(input, 64);
    ASSERT_EQ(client.resets.size(), 1u);
    EXPECT_EQ(client.resets[0], (ProbeClient::Reset{48000, 128, 2, 2}));
    instance.render(input, 64);
    effect.SetParameterNormalizedValue("MasterBypassID", 1);
    instance.render(input, 64);
    EXPECT_EQ(client.resets.size(), 1u) << "the bypass reset the engine";

    // The new rate is noticed at the next render. The reported latency follows it, a hundredth of
    // a second in samples: 480 at 48000 and 441 at 44100.
    instance.controller().sampleRate = 44100;
    instance.render(input, 64);
    ASSERT_EQ(client.resets.size(), 2u);
    EXPECT_EQ(client.resets[1].sampleRate, 44100);
    EXPECT_EQ(instance.controller().latencies, (std::vector<std::int32_t>{480, 480, 441}));

    // Rate and layout are unchanged here, so the third reset can come only from the field reset.
    std::uint8_t field[8] = {};
    effect.ResetFieldData(3, field, sizeof field);
    instance.render(input, 64);
    EXPECT_EQ(client.resets.size(), 3u);
}

// The 200 frames become a first slice of 128 and a second with the rest. The host states the
// position once per block, so the second slice's time must be moved on by the 128 frames already
// rendered.
TEST_F(Effect, PassesTheTransportOn) {
    instance.controller().tempo = 93;
    instance.controller().playing = true;
    instance.controller().samplePosition = 4800;
    instance.render(ramp(2, 200), 200);
    // Stops the test before slices[1] is read from a vector that is too short.
    ASSERT_GE(client.slices.size(), 2u);
    EXPECT_EQ(client.slices[0].time.tempo, 93);
    EXPECT_TRUE(client.slices[0].time.hostIsPlaying);
    EXPECT_EQ(client.slices[0].time.timeInSamples, 4800);
    EXPECT_EQ(client.slices[1].time.timeInSamples, 4800 + 128);
}

TEST_F(Effect, ProducesNothingWhenTheHostHasNoController) {
    // Must come before Initialize, which then finds no controller to work with.
    host.withheld.insert(IID_IAAXControllerV1);
    effect.Initialize(static_cast<standin::IACFControllerV1*>(&instance.controller()));
    // Filled with 7 so that an untouched buffer can be told from one that was cleared to silence.
    std::vector<std::vector<float>> output(2, std::vector<float>(64, 7.0f));
    auto input = ramp(2, 64);
    instance.renderBlock(input, output, 0, 64);
    EXPECT_EQ(output[0][10], 7.0f);
    EXPECT_TRUE(client.slices.empty());
}

// One input and two outputs, for the case where an output has no matching input.
class MonoEffect : public Effect {
protected:
    MonoEffect() : Effect(1) {}
};

// Bypassed audio never reaches the client, so no slices are recorded. The 2500 frames are more
// than the 1024-frame scratch, so the copy and the silence must also hold past its end.
TEST_F(MonoEffect, BypassedPassesTheInputToTheFirstOutputAndSilenceToTheSecond) {
    effect.SetParameterNormalizedValue("MasterBypassID", 1);
    const auto input = ramp(1, 2500);
    const auto output = instance.render(input, 2500);
    EXPECT_EQ(output[0], input[0]);
    EXPECT_EQ(output[1], std::vector<float>(2500, 0.0f));
    EXPECT_TRUE(client.slices.empty());
}

/// A host's MIDI node: it hands out its packets and keeps what is posted.
struct MIDINode final : AAX_IMIDINode {
    std::vector<AAX_CMidiPacket> packets, posted;
    AAX_CMidiStream stream{};
    // Rebuilds the stream on each call, so it matches the current packets. It points into the
    // vector and goes stale when packets are added.
    AAX_CMidiStream* GetNodeBuffer() override {
        stream = {std::uint32_t(packets.size()), packets.data()};
        return &stream;
    }
    // Keeps a copy, as the caller may reuse its packet after the call.
    AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) override {
        posted.push_back(*packet);
        return AAX_SUCCESS;
    }
};

TEST(EffectMIDI, PostsChannelMessagesAtTheirLengthAndNoSystemMessage) {
    // The flag is on only while the instance is created, and is cleared right away so that later
    // tests get a probe without MIDI.
    probe::withMIDI = true;
    standin::Host host;
    standin::Instance instance(host, CreateAAXClient, StaticRenderAudio, 2, 2);
    probe::withMIDI = false;
    AAXClient* self = nullptr;
    // Fills self with the client pointer, the way a host prepares the field that the render
    // callback reads from each record.
    instance.effect().ResetFieldData(7, &self, sizeof self);
    MIDINode in, out;
    // A note-on of three bytes, a program change of two with a stray third byte, and a system
    // message. The first two come back at their own lengths, the stray 99 as 0, and the 0xF8 is
    // not posted.
    in.packets = {{3, 3, {0x90, 60, 100}, 0}, {5, 2, {0xC5, 7, 99}, 0}, {6, 1, {0xF8, 1, 2}, 0}};
    std::vector<std::vector<float>> input = ramp(2, 64), output(2, std::vector<float>(64));
    float* inputs[] = {input[0].data(), input[1].data()};
    float* outputs[] = {output[0].data(), output[1].data()};
    std::int32_t frames = 64;
    AAX_SZArvoRenderInfo record{};
    record.inputs = inputs;
    record.outputs = outputs;
    record.bufferLength = &frames;
    record.inputMIDI = &in;
    record.outputMIDI = &out;
    record.client = reinterpret_cast<void**>(&self);
    AAX_SZArvoRenderInfo* const records[] = {&record};
    // The callback takes a range of record pointers, with the end one past the last.
    StaticRenderAudio(records, records + 1);
    ASSERT_EQ(out.posted.size(), 2u);
    EXPECT_EQ(out.posted[0].mLength, 3u);
    EXPECT_EQ(out.posted[0].mData[2], 100);
    EXPECT_EQ(out.posted[1].mLength, 2u);
    EXPECT_EQ(out.posted[1].mData[0], 0xC5);
    EXPECT_EQ(out.posted[1].mData[2], 0);
    EXPECT_FALSE(out.posted[1].mIsImmediate);
}

// The client field points to a null pointer, and the audio buffers are null too, so touching
// either would crash. There are two records because skipping the first must lead on to the next.
// Returning is the whole test.
TEST(RenderCallback, SkipsRecordsThatNameNoInstance) {
    void* none = nullptr;
    std::int32_t frames = 16;
    AAX_SZArvoRenderInfo record{};
    record.bufferLength = &frames;
    record.client = &none;
    AAX_SZArvoRenderInfo* const records[] = {&record, &record};
    StaticRenderAudio(records, records + 2);
}

} // namespace
} // namespace zarvo::aax
