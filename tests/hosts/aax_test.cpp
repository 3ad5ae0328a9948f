// The built AAX library, loaded as a host loads it, in the stand-in host; its sound against the VST3
// library's, and its editor on an X server of the test's own.

#include "host/module.h"
#include "host/plugin.h"
#include "standin.h"
#include "support/waiting.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>

namespace hosts {
namespace {

using namespace zarvo::aax;

// The letters run from the top byte down, which makes 0x5A617276. Chunks are asked for and set
// under this ID, and a preset blob spells the same letters at byte 20.
constexpr AAX_CTypeID zarv = std::uint32_t('Z') << 24 | std::uint32_t('a') << 16 | 'r' << 8 | 'v';

/// The library's exports, through `dlopen`.
class AAXLibrary {
public:
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // and not some later test. RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
    // afterwards.
    AAXLibrary() : handle_(dlopen(TARSIN_AAX_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle_)
            throw std::runtime_error(dlerror());
        // A missing export throws, so once the constructor is done none of these pointers is null.
        find(registerPlugin, "ACFRegisterPlugin");
        find(registerComponent, "ACFRegisterComponent");
        find(getClassFactory, "ACFGetClassFactory");
        find(canUnloadNow, "ACFCanUnloadNow");
        find(startup, "ACFStartup");
        find(shutdown, "ACFShutdown");
        find(getSDKVersion, "ACFGetSDKVersion");
        find(enumeratePresets, "ZarvoEnumerateTFX");
    }
    // A copy would close the same handle a second time.
    AAXLibrary(const AAXLibrary&) = delete;
    AAXLibrary& operator=(const AAXLibrary&) = delete;
    ~AAXLibrary() { dlclose(handle_); }

    // `dlsym` knows no types, so each signature must match the library's own: a wrong one still
    // compiles. The pointers hold only while the library is open.
    AAX_Result (*registerPlugin)(IACFUnknown*, IACFUnknown**) = nullptr;
    AAX_Result (*registerComponent)(IACFUnknown*, std::uint32_t, IACFUnknown**) = nullptr;
    AAX_Result (*getClassFactory)(IACFUnknown*, const acfUID&, const acfUID&, void**) = nullptr;
    AAX_Result (*canUnloadNow)(IACFUnknown*) = nullptr;
    AAX_Result (*startup)(IACFUnknown*) = nullptr;
    AAX_Result (*shutdown)(IACFUnknown*) = nullptr;
    AAX_Result (*getSDKVersion)(std::uint64_t*) = nullptr;
    void (*enumeratePresets)(PresetCallback, void*) = nullptr;

private:
    template <class Function>
    void find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(handle_, name));
        if (!function)
            throw std::runtime_error(std::string("no export ") + name);
    }

    void* handle_;
};

struct Preset {
    std::string name;
    std::vector<std::uint8_t> blob;
};

// Bytes 00 00 01 02 give 258. The range is not checked, so the caller makes sure that four bytes
// follow the offset.
std::uint32_t bigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::uint32_t(bytes[offset]) << 24 | std::uint32_t(bytes[offset + 1]) << 16 |
           std::uint32_t(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

std::string textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return std::string(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + 4));
}

/// A chunk as the host keeps it, with its data from byte 56.
struct HostChunk {
    // The bytes start as zeros, so `fSize` is 0 until someone sets it. The extra byte keeps
    // `fData` inside the vector even for a chunk without data.
    explicit HostChunk(std::size_t size) : bytes(offsetof(AAX_SPlugInChunk, fData) + size + 1) {}
    explicit HostChunk(const std::vector<std::uint8_t>& data) : HostChunk(data.size()) {
        get()->fSize = std::int32_t(data.size());
        std::memcpy(get()->fData, data.data(), data.size());
    }
    AAX_SPlugInChunk* get() { return reinterpret_cast<AAX_SPlugInChunk*>(bytes.data()); }
    // Goes by `fSize` and not by the vector's length, which also counts the header and the extra
    // byte.
    std::vector<std::uint8_t> data() { return {get()->fData, get()->fData + get()->fSize}; }
    std::vector<std::uint8_t> bytes;
};

// Asks for the size first, since the host provides the memory that GetChunk fills. The checks are
// EXPECT because an ASSERT cannot stand in a function that returns a value.
std::vector<std::uint8_t> chunkOf(AAX_IACFEffectParameters_V3& effect) {
    std::uint32_t size = 0;
    EXPECT_EQ(effect.GetChunkSize(zarv, &size), AAX_SUCCESS);
    HostChunk chunk(size);
    EXPECT_EQ(effect.GetChunk(zarv, chunk.get()), AAX_SUCCESS);
    return chunk.data();
}

/// The host after it has started the library and registered the effect.
class Registered : public testing::Test {
protected:
    Registered() {
        EXPECT_EQ(library.startup(&host), AAX_SUCCESS);
        IACFUnknown* definition = nullptr;
        EXPECT_EQ(library.registerPlugin(&host, &definition), AAX_SUCCESS);
        if (definition)
            definition->Release();
    }
    // Runs after the test's own locals are gone, so an object still counted here has leaked. The
    // host's objects are counted only after the shutdown, which is the library's last chance to
    // let go of them.
    ~Registered() override {
        EXPECT_EQ(library.canUnloadNow(&host), 0) << "an object outlived the test";
        library.shutdown(&host);
        EXPECT_EQ(host.liveObjects, 0) << "the library kept a host object";
    }

    // The first component's render function serves mono and stereo input alike; the output is
    // stereo in both cases. Without a component, `at` throws.
    std::unique_ptr<standin::Instance> instance(int inputs) {
        return std::make_unique<standin::Instance>(host, host.createEffect, host.components.at(0).render,
                                                   inputs, 2);
    }

    // A parameter's ID is its index written as text, so a caller turns the result back with
    // `std::to_string`. The search leaves out the last parameter and throws when no name matches.
    int parameterIndex(AAX_IACFEffectParameters_V3& effect, const std::string& name) {
        std::int32_t count = 0;
        effect.GetNumberOfParameters(&count);
        for (int i = 0; i < count - 1; ++i) {
            standin::HostString text;
            effect.GetParameterName(std::to_string(i).c_str(), &text);
            if (text.text == name)
                return i;
        }
        throw std::runtime_error("no parameter " + name);
    }

    // Declared before the host so that it is destroyed after it: the host keeps function pointers
    // into the library.
    AAXLibrary library;
    standin::Host host;
};

TEST_F(Registered, ExportsWhatTheHostCallsAndNothingMore) {
    std::uint64_t version = 0;
    EXPECT_EQ(library.getSDKVersion(&version), AAX_SUCCESS);
    EXPECT_EQ(version, 0x0000020300BF7318u);
    // Starts as something other than null, so that the check below proves the library wrote the
    // null. The factory pointer further down does the same.
    IACFUnknown* component = &host;
    EXPECT_EQ(library.registerComponent(&host, 0, &component), AAX_SUCCESS);
    EXPECT_EQ(component, nullptr);
    void* factory = &host;
    EXPECT_EQ(library.getClassFactory(&host, IID_IACFUnknown, IID_IACFUnknown, &factory), -20009);
    EXPECT_EQ(factory, nullptr);
}

TEST_F(Registered, DescribesTheReverbWithOneComponentForEachLayout) {
    // The order counts as well as the content: the calls are compared as one sequence.
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "effect.AddName Tarsin",
                              "collection.AddPackageName Tarsin",
                              "effect.AddCategory 0x8",
                              "effect.AddComponent",
                              "effect.AddComponent",
                              "effect.AddProcPtr 0",
                              "effect.AddProcPtr 1",
                              "collection.AddEffect example.kestalsounds.aax.Tarsin",
                              "collection.SetManufacturerName Kestal Sounds",
                              "collection.SetPackageVersion 1",
                          }));
    ASSERT_EQ(host.components.size(), 2u);
    const std::vector<std::string> fields = {
        "AddPrivateData 5 4 0",   "AddPrivateData 3 4 0",
        "AddPrivateData 4 4 0",   "AddMIDINode 6 3 Transport 0xFFFF",
        "AddAudioIn 0",           "AddAudioOut 1",
        "AddAudioBufferLength 2", "AddPrivateData 7 8 0",
        "AddPrivateData 8 4 0",   "AddProcessProc_Native",
    };
    for (const standin::Component& component : host.components)
        EXPECT_EQ(component.calls, fields);
    for (int layout = 0; layout < 2; ++layout) {
        const auto& properties = host.components[layout].properties;
        // The lines below read by position, so the count must hold before them. The list of IDs
        // then fixes what each position is: 1 is ID 51, 2 is 52, 6 is 13 and 7 is 14.
        ASSERT_EQ(properties.size(), 9u);
        std::vector<AAX_CTypeID> ids;
        for (const auto& property : properties)
            ids.push_back(property.first);
        EXPECT_EQ(ids, (std::vector<AAX_CTypeID>{56, 51, 52, 60, 11, 12, 13, 14, 118}));
        EXPECT_EQ(properties[1].second, layout == 0 ? 0x00000001 : 0x00010002);
        EXPECT_EQ(properties[2].second, 0x00010002);
        // The low half is two characters, "12" for the first layout and "22" for the second. IDs
        // 13 and 14 share them, so the two values have to differ in their upper half.
        EXPECT_EQ(properties[6].second & 0xFFFF, layout == 0 ? ('1' << 8 | '2') : ('2' << 8 | '2'));
        EXPECT_EQ(properties[7].second & 0xFFFF, properties[6].second & 0xFFFF);
        EXPECT_NE(properties[7].second, properties[6].second);
    }
}

TEST_F(Registered, HandsOutTheFactoryPresetsAsBlobsThatLoad) {
    std::vector<Preset> presets;
    // The callback is a plain function pointer and can capture nothing, so the vector travels
    // through `user`. Name and bytes are copied, and nothing here leans on the library's memory
    // after the call.
    library.enumeratePresets(
        [](const char* name, const std::uint8_t* blob, std::uint64_t length, void* user) {
            static_cast<std::vector<Preset>*>(user)->push_back({name, {blob, blob + length}});
        },
        &presets);
    ASSERT_EQ(presets.size(), 17u);
    std::set<std::string> names;
    // One instance takes all the presets in turn, so each has to replace the whole state that the
    // one before it left.
    const auto effect = instance(2);
    for (const Preset& preset : presets) {
        SCOPED_TRACE(preset.name);
        names.insert(preset.name);
        // Guards the reads below, which reach up to byte 56, and makes sure that some data follows
        // the header.
        ASSERT_GT(preset.blob.size(), 56u);
        // The first word counts the whole blob, itself and the header included.
        EXPECT_EQ(bigEndianAt(preset.blob, 0), preset.blob.size());
        EXPECT_EQ(bigEndianAt(preset.blob, 4), 0u);
        EXPECT_EQ(textAt(preset.blob, 16).substr(2), "12");
        EXPECT_EQ(textAt(preset.blob, 20), "Zarv");
        EXPECT_EQ(std::vector<std::uint8_t>(preset.blob.begin() + 24, preset.blob.begin() + 56),
                  std::vector<std::uint8_t>(32, 0));
        const std::vector<std::uint8_t> chunk(preset.blob.begin() + 56, preset.blob.end());
        HostChunk record(chunk);
        ASSERT_EQ(effect->effect().SetChunk(zarv, record.get()), AAX_SUCCESS);
        EXPECT_EQ(chunkOf(effect->effect()), chunk) << "the preset's state did not come back whole";
    }
    // A set drops duplicates, so this holds only if no two presets share a name.
    EXPECT_EQ(names.size(), 17u);
}

/// Noise through the VST3 library, in blocks of `blockFrames`.
std::vector<std::vector<float>> throughVST3(const host::Sound& input, int blockFrames) {
    // The module comes before the plugin, so the library is unloaded only after the plugin is
    // destroyed.
    host::Module module(TARSIN_VST3_LIBRARY);
    host::Plugin plugin(module.factory());
    plugin.start({.sampleRate = input.sampleRate,
                  .maxFrames = blockFrames,
                  .inputs = int(input.channels.size()),
                  .outputs = 2});
    return plugin.render(input).channels;
}

// Walks by the sizes of `a`, so `b` must have at least as many channels and samples. An empty `a`
// gives 0, which is why the caller checks the channel count first.
double peakDifference(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b) {
    double worst = 0;
    for (std::size_t c = 0; c < a.size(); ++c)
        for (std::size_t i = 0; i < a[c].size(); ++i)
            worst = std::max(worst, std::abs(double(a[c][i]) - double(b[c][i])));
    return worst;
}

TEST_F(Registered, SoundsAsTheVST3LibraryInMonoAndStereo) {
    for (const int inputs : {1, 2}) {
        SCOPED_TRACE(inputs);
        // 48000 frames are 93 blocks of 512 and 384 frames more, so the noise does not end on a
        // block's edge.
        const host::Sound noise = host::Sound::noise(48000, inputs, 48000);
        const auto expected = throughVST3(noise, 512);
        const auto effect = instance(inputs);
        const auto rendered = effect->render(noise.channels, 512);
        ASSERT_EQ(rendered.size(), 2u);
        // Two silent outputs would also differ by 0, so the energy has to show that there is sound
        // to compare.
        double energy = 0;
        for (const auto& channel : rendered)
            for (const float sample : channel)
                energy += double(sample) * sample;
        EXPECT_GT(energy, 1.0) << "silence";
        EXPECT_EQ(peakDifference(rendered, expected), 0.0);
    }
}

TEST_F(Registered, BypassedPassesTheInputThrough) {
    const host::Sound noise = host::Sound::noise(48000, 2, 4000);
    const auto effect = instance(2);
    effect->effect().SetParameterNormalizedValue("MasterBypassID", 1.0);
    // Compared sample for sample, so even a fade or a delay of one frame would fail.
    EXPECT_EQ(effect->render(noise.channels, 700), noise.channels);
    effect->effect().SetParameterNormalizedValue("MasterBypassID", 0.0);
    EXPECT_NE(effect->render(noise.channels, 700), noise.channels);
}

TEST_F(Registered, SavesComparesAndRestoresTheChunk) {
    const auto effect = instance(2);
    AAX_IACFEffectParameters_V3& parameters = effect->effect();
    const std::string decay = std::to_string(parameterIndex(parameters, "Decay"));
    parameters.SetParameterNormalizedValue(decay.c_str(), 0.8);
    HostChunk saved(chunkOf(parameters));
    AAX_CBoolean equal = 0;
    parameters.CompareActiveChunk(saved.get(), &equal);
    EXPECT_TRUE(equal);
    // Moves the live state away from the saved one, so the next comparison must turn `equal` from
    // true to false, and the one after SetChunk must turn it back. A call that wrote nothing would
    // be caught both times.
    parameters.SetParameterNormalizedValue(decay.c_str(), 0.1);
    parameters.CompareActiveChunk(saved.get(), &equal);
    EXPECT_FALSE(equal);
    EXPECT_EQ(parameters.SetChunk(zarv, saved.get()), AAX_SUCCESS);
    parameters.CompareActiveChunk(saved.get(), &equal);
    EXPECT_TRUE(equal);
    double value = 0;
    parameters.GetParameterNormalizedValue(decay.c_str(), &value);
    // The tolerance leaves room for a value kept in single precision, where 0.8 is off by about
    // 1e-8.
    EXPECT_NEAR(value, 0.8, 1e-6);
}

TEST_F(Registered, TellsTheHostItsLatencyAndCountsItsObjects) {
    {
        const auto effect = instance(2);
        standin::Ref<AAX_IACFEffectGUI> gui(host.createGUI(), IID_IAAXEffectGUIV1);
        // The result is a count of live objects, not a yes or no: 2 with the instance and the GUI,
        // and 0 once the block has ended.
        EXPECT_EQ(library.canUnloadNow(&host), 2);
        EXPECT_EQ(effect->controller().latencies.front(), 2);
    }
    EXPECT_EQ(library.canUnloadNow(&host), 0);
}

/// How many colours the screen shows there: a blank window one or two, the editor thousands.
int coloursIn(const support::ParentWindow& window) {
    const zarvo::OwnedImage<zarvo::RGBA> picture = window.screenshot();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height; y += 2)
        for (int x = 0; x < picture.width; x += 2) {
            const zarvo::RGBA pixel = picture(x, y);
            colours.insert(std::uint32_t(pixel.r) << 16 | std::uint32_t(pixel.g) << 8 | pixel.b);
        }
    return int(colours.size());
}

class Editor : public Registered {
protected:
    // Lives in the derived fixture, so it starts after the library is registered and stops before
    // the base's final counts. The screen is larger than the editor's 882 by 585.
    support::XServer server{1200, 800};
};

TEST_F(Editor, OpensInTheHostsViewAndAnswersTheMouseAndKeys) {
    const auto effect = instance(2);
    standin::Controller& controller = effect->controller();
    // At the screen's origin, so the mouse positions below are the window's own coordinates too.
    support::ParentWindow parent({0, 0, 882, 585});
    // Counted by reference, so it is given up with Release at the end and not deleted.
    auto* container = new standin::ViewContainer(host, parent.handle());
    standin::Ref<AAX_IACFEffectGUI> gui(host.createGUI(), IID_IAAXEffectGUIV1);
    ASSERT_EQ(gui->Initialize(static_cast<standin::IACFControllerV1*>(&controller)), AAX_SUCCESS);
    ASSERT_EQ(gui->SetViewContainer(container), AAX_SUCCESS);
    EXPECT_TRUE(support::waitUntil([&] { return coloursIn(parent) > 500; })) << "no editor on the screen";
    AAX_Point size;
    gui->GetViewSize(&size);
    EXPECT_EQ(size.horz, 882.0f);
    EXPECT_EQ(size.vert, 585.0f);

    const std::string decay = std::to_string(parameterIndex(effect->effect(), "Decay"));
    // Returns a copy made under the lock, so the checks can read it while further requests come
    // in.
    const auto automation = [&] {
        const std::scoped_lock lock(controller.automationMutex);
        return controller.automation;
    };
    // Moves up 60 pixels in two steps with the button held, to give one whole gesture: touch,
    // sets, release.
    server.xdotool("mousemove 441 384 mousedown 1 mousemove 441 374 mousemove 441 324 mouseup 1");
    // The release comes last, so once it is there the list read below is complete.
    ASSERT_TRUE(support::waitUntil([&] {
        const auto requests = automation();
        return !requests.empty() && requests.back() == "release " + decay;
    })) << "the drag";
    std::vector<std::string> requests = automation();
    EXPECT_EQ(requests.front(), "touch " + decay);
    EXPECT_GE(requests.size(), 3u);
    // Everything between the first and the last request must be a set. `rfind` from position 0
    // tests only how the text begins.
    for (std::size_t i = 1; i + 1 < requests.size(); ++i)
        EXPECT_EQ(requests[i].rfind("set " + decay + " ", 0), 0u) << requests[i];

    // The console opens from the corner, and its keys load the second factory preset.
    const auto chunkChanges = [&](const std::vector<std::uint8_t>& from) {
        // Polls until the state differs from `from`, and gives false after ten seconds. `from`
        // must be taken before the input is sent, or a quick change would be missed.
        return support::waitUntil([&] { return chunkOf(effect->effect()) != from; },
                                  std::chrono::seconds(10));
    };
    const std::vector<std::uint8_t> initial = chunkOf(effect->effect());
    server.xdotool("mousemove 14 14 click 1");
    for (const char* key : {"Escape", "Return", "Down", "Return"}) {
        // Gives the editor time to deal with the click or key before, since no state change marks
        // those steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        server.xdotool(std::string("key ") + key);
    }
    EXPECT_TRUE(chunkChanges(initial)) << "the keys";

    // A row of the list loads its preset; scrolled with the wheel, the same row holds another.
    const std::vector<std::uint8_t> second = chunkOf(effect->effect());
    server.xdotool("mousemove 300 255 click 1");
    EXPECT_TRUE(chunkChanges(second)) << "the click";
    const std::vector<std::uint8_t> third = chunkOf(effect->effect());
    // Button 5 is the wheel turned down. The pointer stays where it was, so the click after the
    // pause lands on the same row.
    server.xdotool("click 5 click 5");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.xdotool("click 1");
    EXPECT_TRUE(chunkChanges(third)) << "the wheel";

    // Taking the view away must close the editor's window, which leaves the parent blank. Only
    // then do the GUI and the container go, in that order, so that the fixture finds nothing
    // alive.
    gui->SetViewContainer(nullptr);
    EXPECT_TRUE(support::waitUntil([&] { return coloursIn(parent) <= 2; })) << "the window stayed";
    gui.reset();
    container->Release();
}

} // namespace
} // namespace hosts
