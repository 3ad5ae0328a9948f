// The VST2-style bank image. Its numbers are big-endian; its byte-size fields are not relied on.

#include "zarvo/client/client.h"
#include "zarvo/client/preset.h"
#include "zarvo/core/log.h"

namespace zarvo {
namespace {

constexpr std::size_t reservedBankBytes = 128;
constexpr std::size_t programNameBytes = 28;

struct Header {
    std::int32_t formatVersion;
    std::int32_t count; ///< of a bank's programs, or of a program's values
};

// A failed check goes to `fatalError` instead of back to the caller, so the loaders below have no
// error result.
void require(bool condition) {
    if (!condition)
        fatalError("the built-in preset bank does not parse");
}

Header readHeader(ByteReader& reader, std::string_view kind, const Client& client) {
    require(reader.readRIFFChunkHeader().tag == fourCC("CcnK"));
    require(reader.popBE<std::uint32_t>() == fourCC(kind));
    const auto formatVersion = reader.popBE<std::int32_t>();
    // A bank or program made for another plug-in is refused here, at its own header.
    require(reader.popBE<std::uint32_t>() == fourCC(client.pluginInfo().pluginUniqueID));
    reader.skip(sizeof(std::int32_t)); // the plug-in's version
    return {formatVersion, reader.popBE<std::int32_t>()};
}

Preset readProgram(ByteReader& reader, const Client& client) {
    const Header header = readHeader(reader, "FxCk", client);
    // The sign is checked before the multiplication below, where a negative count would convert to
    // a huge unsigned size.
    require(header.formatVersion == 1 && header.count >= 0);
    const Bytes name = reader.popBytes(programNameBytes);
    // The values get their own reader, so `reader` moves past all of them even when the client
    // takes fewer. With 12 values stored and 10 parameters, 10 are read, yet the next program
    // still starts after all 48 bytes.
    ByteReader values(reader.popBytes(sizeof(float) * header.count));
    require(!reader.failed());

    // Starting from the defaults covers a program with fewer values than the client has
    // parameters: with 8 stored of 10, the last two keep their defaults.
    Preset preset = client.makeDefaultPreset();
    preset.setName(std::string(name.begin(), std::ranges::find(name, 0)));
    for (int i = 0; i < std::min(header.count, client.numParams()); ++i)
        preset.values[i] = values.popBE<float>();
    return preset;
}

} // namespace

std::vector<Preset> loadPresetsFromFXB(const Client& client, Bytes bank, int maxCount) {
    ByteReader reader(bank);
    const int available = readHeader(reader, "FxBk", client).count;
    // A `maxCount` of -1 takes the whole bank; one of 0 fails the check below, as an empty bank
    // does.
    const int count = maxCount == -1 ? available : std::min(available, maxCount);
    require(count > 0);
    reader.skip(reservedBankBytes);

    std::vector<Preset> presets;
    while (int(presets.size()) < count)
        presets.push_back(readProgram(reader, client));
    return presets;
}

} // namespace zarvo
