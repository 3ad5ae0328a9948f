/*
 * Turns the plug-in's own info into what the host needs at registration, and packs factory presets
 * into blobs that carry the same id codes. `GetEffectDescriptions` makes a temporary client,
 * derives a setup from each legal channel layout with `setupInfoFor`, and has `StaticDescribe`
 * turn that setup into one component of a shared descriptor. The creation callbacks go onto the
 * descriptor next, and it reaches the collection only if every step that feeds the result
 * succeeded. Results are combined with `|=`, which relies on `AAX_SUCCESS` being zero.
 */
#include "zarvo/aax/describe.h"

#include "zarvo/aax/client.h"
#include "zarvo/aax/effectgui.h"
#include "zarvo/core/fpcontrol.h"

#include <cstdlib>
#include <string>

namespace zarvo::aax {
namespace {

// The fields of the render record, as `AAX_SZArvoRenderInfo` lays them out.
enum Field : AAX_CFieldIndex {
    // Counted from 0 in the order of the record, so `clientAddress` is 7. Moving an entry would
    // register a different field under the same name.
    audioIn,
    audioOut,
    bufferLength,
    inputMIDI,
    outputMIDI,
    reserved5,
    transportNode,
    clientAddress,
    reserved8,
};

// Node kinds.
constexpr std::int32_t localInput = 0, localOutput = 1, transport = 3;

// Property ids, and what they are given.
enum Property : AAX_CTypeID {
    manufacturerID = 11,
    productID = 12,
    nativeID = 13,
    audioSuiteID = 14,
    inputStemFormat = 51,
    outputStemFormat = 52,
    propertyWith56 = 56,
    propertyWith60 = 60,
    propertyWith118 = 118,
};

// What `stemFormatOf` answers for a side with 0 channels or more than 8.
constexpr std::uint32_t noStemFormat = 0xFF9C0000;
// Equals the default of the ids in `AAX_SZArvoSetupInfo`, which is how `StaticDescribe` recognises
// a setup without an AudioSuite id.
constexpr std::uint32_t none = fourCC("none");

/// Hosts show names and packages in so many characters, and want a shorter form beside a longer one.
constexpr std::size_t shortNameLength = 31, shortPackageLength = 16;

// The first character lands in the top byte, so 'a', 'b', 'c', 'd' give 0x61626364. Going through
// `std::uint8_t` keeps a negative `char` from spreading its sign bits over the other bytes.
std::uint32_t codeOf(char a, char b, char c, char d) {
    return std::uint32_t(std::uint8_t(a)) << 24 | std::uint32_t(std::uint8_t(b)) << 16 |
           std::uint32_t(std::uint8_t(c)) << 8 | std::uint8_t(d);
}

// Gives a decimal digit for 0 to 9; 10 would already give ':'.
char digit(int count) {
    return char('0' + count);
}

} // namespace

std::uint32_t stemFormatOf(int channels) {
    // Entry n - 1 serves n channels, and its low 16 bits are n: 7 channels give 0x00080007. The
    // high half does not rise evenly, hence a table and not a formula.
    static constexpr std::uint32_t formats[] = {0x00000001, 0x00010002, 0x00020003, 0x00040004,
                                                0x00050005, 0x00060006, 0x00080007, 0x000C0008};
    return channels >= 1 && channels <= 8 ? formats[channels - 1] : noStemFormat;
}

// Several categories share a bit: the four instrument kinds all give 0x800, and an analyzer counts
// as another effect.
std::uint32_t categoryBitsOf(PluginCategory category) {
    switch (category) {
    case PluginCategory::analyzer:
    case PluginCategory::otherEffect: return 0x2000;
    case PluginCategory::delay: return 0x10;
    case PluginCategory::distortion: return 0x40;
    case PluginCategory::dynamics: return 0x2;
    case PluginCategory::equalizer: return 0x1;
    case PluginCategory::spatial: return 0x200;
    case PluginCategory::modulation: return 0x20;
    case PluginCategory::pitchShift: return 0x4;
    case PluginCategory::reverb: return 0x8;
    case PluginCategory::drums:
    case PluginCategory::sampler:
    case PluginCategory::synthesizer:
    case PluginCategory::otherInstrument: return 0x800;
    case PluginCategory::none: break;
    }
    // Reached by `none` and by values outside the enumeration. Without a default label, a compiler
    // can warn when a new category has no case.
    std::abort();
}

// Both unique ids must have at least four characters, because they are indexed directly. MIDI node
// names and channel masks keep the defaults of the struct.
AAX_SZArvoSetupInfo setupInfoFor(const PluginInfo& info, LegalIO io) {
    const std::string_view vendor = info.vendorUniqueID, plugin = info.pluginUniqueID;
    AAX_SZArvoSetupInfo setup;
    setup.needsInputMIDI = info.receivesMIDI;
    setup.needsOutputMIDI = info.sendsMIDI;
    setup.needsTransport = true;
    setup.inputStemFormat = stemFormatOf(io.numInputs);
    setup.outputStemFormat = stemFormatOf(io.numOutputs);
    setup.manufacturerID = codeOf(vendor[0], vendor[1], vendor[2], vendor[3]);
    setup.productID = codeOf(plugin[0], plugin[1], plugin[2], plugin[3]);
    // The channel counts tell the layouts apart: plug-in id "Abcd" with 2 inputs and 2 outputs
    // gives "Ab22", while `productID` stays "Abcd" throughout.
    setup.nativeID = codeOf(plugin[0], plugin[1], digit(io.numInputs), digit(io.numOutputs));
    // Raising the second character by one keeps this id distinct from the native id of the same
    // layout: "Ac22" beside "Ab22".
    setup.audioSuiteID = codeOf(plugin[0], char(plugin[1] + 1), digit(io.numInputs), digit(io.numOutputs));
    return setup;
}

AAX_Result GetEffectDescriptions(AAX_VCollection& collection) {
    // Held to the end of the function because `info` is a reference obtained from it.
    const Owned<Client> client = createPluginClient();
    const PluginInfo& info = client->pluginInfo();
    AAX_VEffectDescriptor* descriptor = collection.NewDescriptor();
    if (!descriptor)
        return AAX_ERROR_NULL_OBJECT;

    const std::string name(info.pluginName);
    descriptor->AddName(name.c_str());
    // The full name goes first and the cut one is an addition: 40 characters give two names,
    // exactly 31 give one.
    if (name.size() > shortNameLength)
        descriptor->AddName(name.substr(0, shortNameLength).c_str());
    collection.AddPackageName(name.c_str());
    if (name.size() > shortPackageLength)
        collection.AddPackageName(name.substr(0, shortPackageLength).c_str());

    // From here on failures accumulate without stopping the work. Two different error codes can
    // merge into a third value, so the result tells that something failed, not reliably what.
    AAX_Result result = descriptor->AddCategory(categoryBitsOf(info.category));
    for (const LegalIO io : client->legalIOs())
        result |= StaticDescribe(*descriptor, setupInfoFor(info, io));
    result |= descriptor->AddProcPtr(reinterpret_cast<void*>(&CreateAAXClient), 0);
    // A plug-in without an editor registers no callback 1, so the host has no GUI object to
    // create.
    if (info.hasGUI)
        result |= descriptor->AddProcPtr(reinterpret_cast<void*>(&CreateAAXEffectGUI), 1);
    if (result == AAX_SUCCESS)
        result = collection.AddEffect(std::string(info.aaxBundleIdentifier).c_str(), descriptor);

    // Set on failure too, since neither call depends on the descriptor having been added.
    collection.SetManufacturerName(std::string(info.vendorName).c_str());
    collection.SetPackageVersion(std::uint32_t(info.publicVersion.major));
    return result;
}

// Every index of `Field` is claimed exactly once, whatever the setup says. A MIDI or transport
// node that is not needed is replaced by four bytes of private data, so the later fields keep
// their places.
AAX_Result StaticDescribe(AAX_VEffectDescriptor& descriptor, const AAX_SZArvoSetupInfo& setup) {
    AAX_VComponentDescriptor& component = *descriptor.NewComponentDescriptor();
    AAX_Result result = component.AddPrivateData(reserved5, 4, 0);
    result |= setup.needsInputMIDI ? component.AddMIDINode(inputMIDI, localInput, setup.inputMIDINodeName,
                                                           setup.inputMIDIChannelMask)
                                   : component.AddPrivateData(inputMIDI, 4, 0);
    result |= setup.needsOutputMIDI ? component.AddMIDINode(outputMIDI, localOutput, setup.outputMIDINodeName,
                                                            setup.outputMIDIChannelMask)
                                    : component.AddPrivateData(outputMIDI, 4, 0);
    result |= setup.needsTransport ? component.AddMIDINode(transportNode, transport, "Transport", 0xFFFF)
                                   : component.AddPrivateData(transportNode, 4, 0);
    result |= component.AddAudioIn(audioIn);
    result |= component.AddAudioOut(audioOut);
    result |= component.AddAudioBufferLength(bufferLength);
    // Eight bytes, room for a 64-bit address; the other private fields take four.
    result |= component.AddPrivateData(clientAddress, 8, 0);
    result |= component.AddPrivateData(reserved8, 4, 0);

    // A host that makes no property maps cannot take the component.
    AAX_VPropertyMap* properties = component.NewPropertyMap();
    if (!properties)
        return AAX_ERROR_NULL_OBJECT;
    result |= properties->AddProperty(propertyWith56, 2);
    // The cast keeps the bits, so `noStemFormat` travels as the negative number -6553600.
    result |= properties->AddProperty(inputStemFormat, std::int32_t(setup.inputStemFormat));
    result |= properties->AddProperty(outputStemFormat, std::int32_t(setup.outputStemFormat));
    result |= properties->AddProperty(propertyWith60, 1);
    result |= properties->AddProperty(manufacturerID, std::int32_t(setup.manufacturerID));
    result |= properties->AddProperty(productID, std::int32_t(setup.productID));
    result |= properties->AddProperty(nativeID, std::int32_t(setup.nativeID));
    // `setupInfoFor` fills this id in, so the test matters for a setup that was left at its
    // defaults.
    if (setup.audioSuiteID != none) {
        result |= properties->AddProperty(audioSuiteID, std::int32_t(setup.audioSuiteID));
        result |= properties->AddProperty(propertyWith118, 1);
    }
    result |= component.AddProcessProc_Native(&StaticRenderAudio, properties, nullptr, nullptr, nullptr);
    // Comes last, when the component already has its fields, properties and render callback.
    result |= descriptor.AddComponent(&component);
    return result;
}

// Makes a new client per call and passes its ownership to the `AAXClient`, so instances do not
// share one.
IACFUnknown* CreateAAXClient() {
    const FPControl guard;
    return AAXClient::create(createPluginClient());
}

// Needs no client here: the object finds its instance through the controller that it is later
// initialised with.
IACFUnknown* CreateAAXEffectGUI() {
    const FPControl guard;
    return AAXEffectGUI::create();
}

// A blob is a four-byte length, four zero bytes, the vendor, product and native codes, the chunk
// id, 32 zero bytes and then the preset's chunk. With no presets the callback does not run.
void ZarvoEnumerateTFXInternal(PresetCallback callback, void* user) {
    const FPControl guard;
    const Owned<Client> client = createPluginClient();
    const PresetBank& bank = client->presetBank();
    const PluginInfo& info = client->pluginInfo();
    // Needs at least one legal layout. Its channel counts go into the native code of every preset.
    const LegalIO firstLayout = client->legalIOs().front();
    const std::string_view vendor = info.vendorUniqueID, plugin = info.pluginUniqueID;
    constexpr std::size_t reservedBytes = 32;

    // Reused from preset to preset, so the bytes that the callback gets are valid only until it
    // returns; the same holds for the name.
    Vec<std::uint8_t> blob;
    for (int i = 0; i < bank.numPresets(); ++i) {
        const std::string name = bank.presetName(i);
        Vec<std::uint8_t> chunk;
        bank.writePresetChunkData(chunk, i);

        blob.clear();
        writeBE<std::uint32_t>(blob, 0); // the length, written last
        writeBE<std::uint32_t>(blob, 0);
        writeBE(blob, codeOf(vendor[0], vendor[1], vendor[2], vendor[3]));
        writeBE(blob, codeOf(plugin[0], plugin[1], plugin[2], plugin[3]));
        // Must be built as `nativeID` is in `setupInfoFor`, or the blob would not match the
        // registered component.
        writeBE(blob,
                codeOf(plugin[0], plugin[1], digit(firstLayout.numInputs), digit(firstLayout.numOutputs)));
        writeBE(blob, AAXClient::chunkID);
        for (std::size_t zero = 0; zero < reservedBytes; ++zero)
            blob.pushBack(0);
        blob.append(chunk);
        // Known only once the chunk is in. It counts the whole blob, its own four bytes included:
        // 300 bytes are stored as 00 00 01 2C over the zeros at the front.
        const auto length = toBytes(std::uint32_t(blob.size()), std::endian::big);
        std::copy(length.begin(), length.end(), blob.begin());
        callback(name.c_str(), blob.data(), blob.size(), user);
    }
}

} // namespace zarvo::aax
