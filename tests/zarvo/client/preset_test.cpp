/*
 * Checks how a client's state is saved, restored and refused, and how presets keep their edits.
 * Most tests turn the state into a byte chunk with stateOf and compare whole chunks, so a
 * difference in preset index, values or extra state shows up at once. The hand-made chunk pins the
 * stored layout, and damaged variants of it are made by changing one byte. The last part builds a
 * factory bank in memory and reads it back as presets.
 */
#include "smallclient.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zarvo;

namespace {

using Chunk = std::vector<std::uint8_t>;

// Copies the bytes into a standard vector, which the tests compare with ==.
Chunk stateOf(const Client& client) {
    Vec<std::uint8_t> chunk;
    client.presetBank().writeStateChunk(chunk);
    return {chunk.begin(), chunk.end()};
}

// clang-format off
const Chunk handMade = {
    0x0B, 0x20, 0xBA, 0x92,  1, 0, 0, 0,  0, 0, 0, 0,  3, 2, 1, 0,  // magic, versions
    1, 0, 0, 0,                                                     // preset 1
    3, 0, 0, 0,  0, 0, 0x40, 0x3F,  0, 0, 0x80, 0x3F,  0, 0, 0, 0,  // 0.75, 1, 0
    1, 0, 0, 0,  42};                                               // extra state
// clang-format on

Chunk changed(Chunk chunk, std::size_t offset, std::uint8_t byte) {
    // `chunk` is a copy, so handMade stays intact for the other tests.
    chunk[offset] = byte;
    return chunk;
}

TEST(StateChunk, ReadsAndWritesTheStoredFormat) {
    SmallClient client;
    ASSERT_TRUE(client.presetBank().loadStateChunk(handMade));
    EXPECT_EQ(client.param<FloatParameter>(0).value(), 3);
    EXPECT_FALSE(client.param<BoolParameter>(2).value());
    EXPECT_EQ(client.presetBank().currentPresetIndex(), 1);
    EXPECT_EQ(client.extra, 42);
    // Writing must give back the same 41 bytes, so a change of the layout fails here even if
    // reading and writing still agree with each other.
    EXPECT_EQ(stateOf(client), handMade);
}

TEST(StateChunk, AcceptsTheOlderLayoutWithFewerValues) {
    SmallClient client;
    // Version 0 with one value ends after 24 + 4 = 28 bytes, without extra state. The two missing
    // values take their defaults, and the extra byte stays 7.
    const Chunk older = changed(changed(handMade, 4, 0), 20, 1);
    ASSERT_TRUE(client.presetBank().loadStateChunk(Bytes(older).first(28)));
    EXPECT_EQ(client.param<FloatParameter>(0).value(), 3);
    EXPECT_TRUE(client.param<BoolParameter>(2).value());
    EXPECT_EQ(client.extra, 7);
}

TEST(StateChunk, ARefusalChangesNothing) {
    // Numbers are little-endian, so offset 23 is the top byte of the value count and offset 39
    // that of the extra state's length. A length of 0 reaches a client that accepts exactly one
    // byte.
    std::vector<Chunk> damaged = {
        changed(handMade, 0, 0x92),  // magic
        changed(handMade, 4, 2),     // a later version
        changed(handMade, 16, 2),    // no such preset
        changed(handMade, 23, 0x7F), // more values than bytes
        changed(handMade, 39, 0xFF), // a negative length
        changed(handMade, 36, 0),    // extra state that the client refuses
    };
    // Every proper prefix, from nothing to 40 bytes, must be refused too.
    for (std::size_t length = 0; length < handMade.size(); ++length)
        damaged.emplace_back(handMade.begin(), handMade.begin() + length);

    SmallClient client;
    const Chunk before = stateOf(client);
    for (const Chunk& chunk : damaged) {
        EXPECT_FALSE(client.presetBank().loadStateChunk(chunk));
        // Some refusals come after the values have been parsed, so those must not have been
        // applied by then.
        EXPECT_EQ(stateOf(client), before);
    }
}

TEST(StateChunk, ComesBackByteForByteEvenWhereTheLawIsFlat) {
    SmallClient saved, restored;
    // Near zero the second parameter's law is so flat that tiny normalised values give the same
    // plain value. Recomputing them from the plain value would lose bits, so the normalised value
    // itself has to survive.
    for (double value = 1; value > 1e-30; value /= 3) {
        saved.param(0).setFromHost(value);
        saved.param(1).setFromHost(value);
        ASSERT_TRUE(restored.presetBank().loadStateChunk(stateOf(saved)));
        ASSERT_EQ(stateOf(restored), stateOf(saved)) << value;
    }
}

TEST(PresetBank, EditsTravelWithTheirPreset) {
    SmallClient client;
    client.param(1).setFromHost(0.25);
    client.extra = 9;
    client.presetBank().loadPresetFromHost(1);
    EXPECT_EQ(client.param(0).getNormalized(), 1);
    EXPECT_EQ(client.param(1).getNormalized(), 0) << "a value that the preset lacks takes its default";
    EXPECT_EQ(client.extra, 7);

    Vec<std::uint8_t> stored;
    // Written while preset 1 is current, so the edits must come from the stored preset 0 and not
    // from the live parameters.
    client.presetBank().writePresetChunkData(stored, 0);
    client.presetBank().loadPresetFromHost(0);
    EXPECT_EQ(client.param(1).getNormalized(), 0.25);
    EXPECT_EQ(client.extra, 9);
    EXPECT_EQ(Chunk(stored.begin(), stored.end()), stateOf(client));
}

TEST(PresetBank, ASavedStateIsNeverHalfOfEachPreset) {
    SmallClient client;
    const Chunk first = stateOf(client);
    client.presetBank().loadPresetFromHost(1);
    const Chunk second = stateOf(client);

    ThreadPool(3).parallelFor(3000, [&](int task, int) {
        client.presetBank().loadPresetFromHost(task % 2);
        const Chunk state = stateOf(client);
        // Another task may switch presets between the load and the save, so either state is right,
        // but a mixture is not.
        EXPECT_TRUE(state == first || state == second);
    });
}

Vec<std::uint8_t> makeBank(std::string_view pluginID) {
    Vec<std::uint8_t> bank;
    // Seven big-endian words, 28 bytes. The second one stays 0, so the reader has to manage
    // without it.
    const auto writeHeader = [&](std::string_view kind, std::uint32_t count) {
        for (const std::uint32_t word : {fourCC("CcnK"), 0u, fourCC(kind), 1u, fourCC(pluginID), 1u, count})
            writeBE(bank, word);
    };
    writeHeader("FxBk", 3);
    bank.append(Chunk(128));
    for (const std::uint32_t count : {5, 1, 3}) {
        writeHeader("FxCk", count);
        // The program with five values has a name that fills all 28 bytes and leaves no
        // terminating zero; the others are padded with zeros.
        Chunk name(count == 5 ? 28 : 2, 'x');
        name.resize(28);
        bank.append(name);
        for (std::uint32_t i = 0; i < count; ++i)
            writeBE(bank, 0.25f);
    }
    return bank;
}

TEST(FactoryBank, ReadsProgramsWithTooManyAndTooFewValues) {
    const SmallClient client;
    EXPECT_EQ(loadPresetsFromFXB(client, makeBank("Smal")).size(), 3u);
    const auto presets = loadPresetsFromFXB(client, makeBank("Smal"), 2);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].name, std::string(28, 'x'));
    EXPECT_EQ(presets[1].name, "xx");
    // The second program stores one value, and the defaults 0 and 1 fill the rest. Reading it at
    // all shows that the two surplus values of the first were skipped.
    EXPECT_EQ(presets[1].values, (std::vector{0.25f, 0.0f, 1.0f}));
    EXPECT_DEATH(loadPresetsFromFXB(client, makeBank("Else")), "does not parse");
}

} // namespace
