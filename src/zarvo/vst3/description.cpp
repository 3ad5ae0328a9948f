/*
 * Translates a product's details into the fixed-size records that a factory gives to hosts. Both
 * public functions start from a zeroed record, so a field that is not set here reads as zero or as
 * empty text. The class record also carries the identifier by which a host later asks for an
 * instance.
 */
#include "zarvo/vst3/description.h"

#include "zarvo/core/log.h"
#include "zarvo/core/string.h"

#include <algorithm>
#include <cstdio>

namespace zarvo::vst3 {
namespace {

constexpr std::string_view placeholderHomepage = "https://example.com";
constexpr std::string_view placeholderEmail = "support@example.com";

const char* subCategoriesOf(PluginCategory category) {
    // A bar separates the main kind from the narrower one. There is no `default`, so a compiler
    // can warn about a new category without a case; `none` leaves the switch and ends in the fatal
    // error.
    switch (category) {
    case PluginCategory::analyzer: return "Fx|Analyzer";
    case PluginCategory::delay: return "Fx|Delay";
    case PluginCategory::distortion: return "Fx|Distortion";
    case PluginCategory::dynamics: return "Fx|Dynamics";
    case PluginCategory::equalizer: return "Fx|EQ";
    case PluginCategory::spatial: return "Fx|Spatial";
    case PluginCategory::modulation: return "Fx|Modulation";
    case PluginCategory::pitchShift: return "Fx|Pitch Shift";
    case PluginCategory::reverb: return "Fx|Reverb";
    case PluginCategory::otherEffect: return "Fx";
    case PluginCategory::drums: return "Instrument|Drum";
    case PluginCategory::sampler: return "Instrument|Sampler";
    case PluginCategory::synthesizer:
    case PluginCategory::otherInstrument: return "Instrument|Synth";
    case PluginCategory::none: break;
    }
    fatalError("the plug-in has no category");
}

/// Projects find their plug-ins by this identifier, so it can never change.
TUID classIDOf(const PluginInfo& plugin) {
    // The first eight bytes are fixed and the rest start as zero. Four characters of the vendor's
    // identifier then go in reverse into bytes 8 to 11, and four of the plug-in's into 12 to 15:
    // "Abcd" is stored as d, c, b, A. `substr` keeps a longer identifier within its four bytes.
    // Two products that share both identifiers would get the same class.
    TUID cid = {0x0B, 0x20, 0xBA, 0x92, 0x0C, 0xE0, 0xB1, 0x45};
    std::ranges::reverse_copy(plugin.vendorUniqueID.substr(0, 4), cid.begin() + 8);
    std::ranges::reverse_copy(plugin.pluginUniqueID.substr(0, 4), cid.begin() + 12);
    return cid;
}

} // namespace

PFactoryInfo describeVendor(const PluginInfo& plugin) {
    PFactoryInfo info{};
    copyText(info.vendor, plugin.vendorName);
    copyText(info.url, plugin.pluginHomepage.empty() ? placeholderHomepage : plugin.pluginHomepage);
    copyText(info.email, plugin.vendorSupportEmail.empty() ? placeholderEmail : plugin.vendorSupportEmail);
    info.flags = kUnicode;
    return info;
}

PClassInfo2 describeClass(const PluginInfo& plugin) {
    PClassInfo2 info{};
    info.cid = classIDOf(plugin);
    info.cardinality = kManyInstances;
    info.classFlags = kSimpleModeSupported;
    copyText(info.category, "Audio Module Class");
    copyText(info.name, plugin.pluginName);
    copyText(info.subCategories, subCategoriesOf(plugin.category));
    copyText(info.vendor, plugin.vendorName);
    copyText(info.sdkVersion, "VST 3.6.11");
    const PluginVersion version = plugin.publicVersion;
    // Version 1, 2, 3 becomes "1.2.3"; `snprintf` cuts a longer text to fit and still terminates
    // it.
    std::snprintf(info.version, sizeof info.version, "%d.%d.%d", version.major, version.minor, version.patch);
    return info;
}

} // namespace zarvo::vst3
