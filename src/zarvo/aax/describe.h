#pragma once

// What the library tells the host about the effect at registration, and the factory presets that it
// hands out as blobs.

#include "zarvo/aax/wrappers.h"
#include "zarvo/client/client.h"

namespace zarvo::aax {

/// The description of one channel layout.
struct AAX_SZArvoSetupInfo {
    bool needsInputMIDI = false;
    const char* inputMIDINodeName = "InputMIDI";
    std::uint32_t inputMIDIChannelMask = 0xFFFF;
    bool needsOutputMIDI = false;
    const char* outputMIDINodeName = "OutputMIDI";
    std::uint32_t outputMIDIChannelMask = 0xFFFF;
    bool needsTransport = false;
    std::uint32_t inputStemFormat = stemFormatMono;
    std::uint32_t outputStemFormat = stemFormatMono;
    std::uint32_t manufacturerID = fourCC("none");
    std::uint32_t productID = fourCC("none");
    std::uint32_t nativeID = fourCC("none");
    std::uint32_t audioSuiteID = fourCC("none");

    static constexpr std::uint32_t stemFormatMono = 0x00000001;
};

/// The host's stem format for a side with that many channels.
std::uint32_t stemFormatOf(int channels);
/// The host's category bits; the category must be a real one.
std::uint32_t categoryBitsOf(PluginCategory category);
/// The ids of one layout: vendor, plug-in, native and AudioSuite, in that order.
AAX_SZArvoSetupInfo setupInfoFor(const PluginInfo& info, LegalIO io);

/// What each instance is. The deliverable defines it, as a platform's window library defines
/// `createWindow`.
Owned<Client> createPluginClient();

/// Describes the effect into `collection`, from a client made for the purpose.
AAX_Result GetEffectDescriptions(AAX_VCollection& collection);
/// Adds one component, for one layout.
AAX_Result StaticDescribe(AAX_VEffectDescriptor& descriptor, const AAX_SZArvoSetupInfo& setup);

/// Creation callbacks 0 and 1.
IACFUnknown* CreateAAXClient();
IACFUnknown* CreateAAXEffectGUI();

/// Hands each factory preset, as a blob, to `callback`.
void ZarvoEnumerateTFXInternal(PresetCallback callback, void* user);

} // namespace zarvo::aax
