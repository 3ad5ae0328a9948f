/*
 * Builds the factory presets as a bank image in memory, which the client then loads like a bank
 * file. A bank header and a reserved stretch come first, then a fixed number of programs, each
 * with its own header, name and parameter values. Numbers are written big-endian, and the order of
 * the writes is the format.
 */
#include "tarsin/engine/presets.h"

namespace tarsin {
namespace {

using Image = zarvo::Vec<std::uint8_t>;

constexpr std::uint32_t numPrograms = 28;
constexpr std::size_t reservedBankBytes = 128, programNameBytes = 28;
constexpr FactoryPreset spareProgram{"", {}};

void writeHeader(Image& image, const zarvo::Client& client, std::string_view kind, std::uint32_t count) {
    constexpr std::uint32_t byteSize = 0, formatVersion = 1, pluginVersion = 1;
    const std::uint32_t pluginID = zarvo::fourCC(client.pluginInfo().pluginUniqueID);
    for (const std::uint32_t word : {zarvo::fourCC("CcnK"), byteSize, zarvo::fourCC(kind), formatVersion,
                                     pluginID, pluginVersion, count})
        zarvo::writeBE(image, word);
}

// Writes exactly `bytes` bytes: a longer text is cut off, and one that fills the field gets no
// terminating zero.
void writePadded(Image& image, std::string_view text, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        image.pushBack(i < text.size() ? text[i] : 0);
}

void writeProgram(Image& image, const zarvo::Client& client, const FactoryPreset& preset) {
    std::vector<float> values = client.makeDefaultPreset().values;
    // A preset lists plain values, which are normalized here; parameters it leaves out keep their
    // defaults.
    for (const auto [param, value] : preset.settings)
        values[param] = float(normalizedValue(client.param(param), value));

    writeHeader(image, client, "FxCk", numParameters);
    writePadded(image, preset.name, programNameBytes);
    for (const float value : values)
        zarvo::writeBE(image, value);
}

} // namespace

Image makeFactoryBank(const zarvo::Client& client) {
    const auto presets = factoryPresets();
    Image image;
    writeHeader(image, client, "FxBk", numPrograms);
    writePadded(image, "", reservedBankBytes);
    // The header has promised 28 programs, so places beyond the presets are filled with the
    // defaults.
    for (std::size_t i = 0; i < numPrograms; ++i)
        writeProgram(image, client, i < presets.size() ? presets[i] : spareProgram);
    return image;
}

} // namespace tarsin
