// The object protocol, the handles on the host's objects and registration, against the stand-in host.

#include "probeentry.h"
#include "standin.h"
#include "zarvo/aax/acf.h"
#include "zarvo/aax/client.h"
#include "zarvo/aax/describe.h"
#include "zarvo/aax/init.h"
#include "zarvo/aax/wrappers.h"

#include <gtest/gtest.h>

namespace zarvo::aax {

// A fresh client is made on each call, by whichever probe setting holds at that moment. A test
// must therefore set plainName or withMIDI before it registers or creates anything.
Owned<Client> createPluginClient() {
    // A plain name wins over withMIDI. The named client keeps only a view of the text, so the
    // string behind plainName has to outlive the client.
    if (!probe::plainName.empty())
        return mallocNew<probe::NamedClient>(probe::plainName);
    return probe::withMIDI ? ProbeClient::create<true>() : ProbeClient::create<false>();
}

namespace {

// Walks one object through its faces and counts every reference, to show that they all share one
// lifetime and that the client inside goes with it.
TEST(Objects, AnswerTheirInnerUnknownAndDieAtTheLastRelease) {
    // The count covers the whole process, so the test compares against its value here instead of
    // against zero.
    const std::uint32_t before = activeObjects();
    IACFUnknown* effect = CreateAAXClient();
    EXPECT_EQ(activeObjects(), before + 1);
    void* unknown = nullptr;
    ASSERT_EQ(effect->QueryInterface(IID_IACFUnknown, &unknown), AAX_SUCCESS);
    EXPECT_NE(unknown, effect);
    // The counts expected run 1 at creation, 2 here, 3 after the client query, then 2, 1 and 0 as
    // they are released. The query for the unknown is thus not counted, and this AddRef is what
    // the second Release pays back.
    EXPECT_EQ(static_cast<IACFUnknown*>(unknown)->AddRef(), 2u);
    // Starts as a non-null pointer, so that the null check below proves that a refused query
    // clears its output.
    void* nothing = &unknown;
    EXPECT_EQ(effect->QueryInterface(IID_IAAXEffectGUIV1, &nothing), ACF_E_NOINTERFACE);
    EXPECT_EQ(nothing, nullptr);
    void* client = nullptr;
    ASSERT_EQ(effect->QueryInterface(myIID_IAAXClient, &client), AAX_SUCCESS);
    EXPECT_EQ(static_cast<IACFAAXClient*>(client)->getClient(), ProbeClient::latest);
    // Released through another face than the one it was created with, yet the same count goes
    // down.
    EXPECT_EQ(static_cast<IACFUnknown*>(client)->Release(), 2u);
    EXPECT_EQ(static_cast<IACFUnknown*>(unknown)->Release(), 1u);
    EXPECT_EQ(effect->Release(), 0u);
    EXPECT_EQ(activeObjects(), before);
    // The client inside is destroyed with its effect object, which resets this pointer.
    EXPECT_EQ(ProbeClient::latest, nullptr);
}

// Separates two kinds of absence: a host object that lacks a newer version answers unimplemented,
// while a handle on no object at all answers null object.
TEST(Wrappers, FallBackWhenTheHostLacksAVersion) {
    standin::Host host;
    auto* controller = new standin::Controller(host);
    // Set before the handles are made, so that none of them can have got hold of a newer version
    // already.
    host.withheld = {IID_IAAXControllerV2, IID_IAAXControllerV3, IID_IAAXTransportV2};
    {
        // The controller has several faces, and the cast picks the one through which the handle
        // sees it. The handles live in an inner scope, so they let go before the controller's own
        // reference is given back.
        AAX_VController wrapper(static_cast<standin::IACFControllerV1*>(controller));
        float rate = 0;
        EXPECT_EQ(wrapper.GetSampleRate(&rate), AAX_SUCCESS);
        EXPECT_EQ(rate, 48000);
        standin::HostString name;
        EXPECT_EQ(wrapper.GetHostName(&name), AAX_ERROR_UNIMPLEMENTED);
        AAX_VTransport transport(static_cast<standin::IACFControllerV1*>(controller));
        std::int32_t enabled = 5;
        EXPECT_EQ(transport.IsMetronomeEnabled(&enabled), AAX_ERROR_UNIMPLEMENTED);
        EXPECT_EQ(enabled, 5);
        AAX_VViewContainer view(nullptr);
        AAX_Point size;
        EXPECT_EQ(view.SetViewSize(size), AAX_ERROR_NULL_OBJECT);
        EXPECT_EQ(view.GetPtr(), nullptr);
        AAX_VController none(nullptr);
        EXPECT_EQ(none.GetSampleRate(&rate), AAX_ERROR_NULL_OBJECT);
    }
    // Gives back the reference that the controller was made with. Any earlier, and the handles'
    // references alone would keep it alive.
    controller->Release();
}

/// A handle on each kind of host object that an instance or a registration works with, made on one host.
struct Handles {
    // Members are initialised in the order of their declaration, so the two objects exist before
    // the handles on them and the effect before its component. The component is dereferenced at
    // once: NewComponentDescriptor has to give a handle even when the host withholds the interface
    // behind it.
    explicit Handles(standin::Host& host)
        : controllerObject(new standin::Controller(host)),
          containerObject(new standin::ViewContainer(host, &host)),
          controller(static_cast<standin::IACFControllerV1*>(controllerObject)),
          transport(static_cast<standin::IACFControllerV1*>(controllerObject)),
          view(static_cast<standin::IACFViewContainerV1*>(containerObject)), effect(&host),
          component(*effect.NewComponentDescriptor()), properties(AAX_VPropertyMap::Create(&host)) {}
    // This body runs before the members are destroyed, so both objects outlast it until the last
    // handle lets go.
    ~Handles() {
        // The handles hold references of their own, which they drop after these.
        controllerObject->Release();
        containerObject->Release();
    }

    // Plain pointers, each standing for the one reference that its object was made with.
    standin::Controller* controllerObject;
    standin::ViewContainer* containerObject;
    AAX_VController controller;
    AAX_VTransport transport;
    AAX_VViewContainer view;
    // Has to stay above component, which is initialised by a call on it.
    AAX_VEffectDescriptor effect;
    // Belongs to effect, so it is only referred to here and not freed.
    AAX_VComponentDescriptor& component;
    Owned<AAX_VPropertyMap> properties;
};

// Runs each operation twice, with its interface version offered and withheld. Offered, the call
// must arrive at the host under its own name and succeed; withheld, it must give the listed
// fallback and reach nothing.
TEST(Wrappers, ForwardWhatTheSystemNeverCallsToTheVersionThatDefinesIt) {
    struct Case {
        const char* operation;
        acfUID version; ///< withheld, it leaves the handle with the fallback
        AAX_Result fallback;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        AAX_Result (*call)(Handles&);
    };
    // In this table a withheld first version answers missing and a withheld second one
    // unimplemented, except for the view container, where both answer unimplemented.
    static constexpr AAX_Result missing = AAX_ERROR_NULL_OBJECT, unimplemented = AAX_ERROR_UNIMPLEMENTED;
    // Static, so that lambdas without captures can name them. They only give the calls somewhere
    // to write; their values are never checked, which is why one variable can serve for two
    // outputs of the same call.
    static std::int32_t i32;
    static std::uint32_t u32;
    static std::int64_t i64;
    static float f32;
    static AAX_CBoolean flag;
    static bool looping;
    static AAX_CFieldIndex field;
    static AAX_CMidiPacket packet;
    static const AAX_CParamID ids[] = {"0"};
    const Case cases[] = {
        {"GetCycleCount", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.GetCycleCount(1, &i32); }},
        {"SetCycleCount", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.SetCycleCount(&field, 1); }},
        {"GetTODLocation", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.GetTODLocation(&i64); }},
        {"PostPacket", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.PostPacket(1, &i32, 4); }},
        {"SendNotification with data", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.SendNotification(1, &i32, 4); }},
        {"SendNotification", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.SendNotification(1); }},
        {"GetCurrentMeterValue", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.GetCurrentMeterValue(1, &f32); }},
        {"GetMeterPeakValue", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.GetMeterPeakValue(1, &f32); }},
        {"ClearMeterPeakValue", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.ClearMeterPeakValue(1); }},
        {"GetMeterClipped", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.GetMeterClipped(1, &flag); }},
        {"ClearMeterClipped", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.ClearMeterClipped(1); }},
        {"GetMeterCount", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.GetMeterCount(&u32); }},
        {"GetNextMIDIPacket", IID_IAAXControllerV1, missing,
         [](Handles& h) { return h.controller.GetNextMIDIPacket(&field, &packet); }},
        {"GetHybridSignalLatency", IID_IAAXControllerV2, unimplemented,
         [](Handles& h) { return h.controller.GetHybridSignalLatency(&i32); }},
        {"GetCurrentAutomationTimestamp", IID_IAAXControllerV2, unimplemented,
         [](Handles& h) { return h.controller.GetCurrentAutomationTimestamp(&u32); }},
        {"GetCurrentTickPosition", IID_IAAXTransportV1, missing,
         [](Handles& h) { return h.transport.GetCurrentTickPosition(&i64); }},
        {"GetCurrentLoopPosition", IID_IAAXTransportV1, missing,
         [](Handles& h) { return h.transport.GetCurrentLoopPosition(&looping, &i64, &i64); }},
        {"GetCustomTickPosition", IID_IAAXTransportV1, missing,
         [](Handles& h) { return h.transport.GetCustomTickPosition(&i64, 0); }},
        {"GetBarBeatPosition", IID_IAAXTransportV1, missing,
         [](Handles& h) { return h.transport.GetBarBeatPosition(&i32, &i32, &i64, 0); }},
        {"GetTicksPerQuarter", IID_IAAXTransportV1, missing,
         [](Handles& h) { return h.transport.GetTicksPerQuarter(&u32); }},
        {"GetCurrentTicksPerBeat", IID_IAAXTransportV1, missing,
         [](Handles& h) { return h.transport.GetCurrentTicksPerBeat(&u32); }},
        {"GetTimelineSelectionStartPosition", IID_IAAXTransportV2, unimplemented,
         [](Handles& h) { return h.transport.GetTimelineSelectionStartPosition(&i64); }},
        {"GetTimeCodeInfo", IID_IAAXTransportV2, unimplemented,
         [](Handles& h) { return h.transport.GetTimeCodeInfo(&i32, &i32); }},
        {"GetFeetFramesInfo", IID_IAAXTransportV2, unimplemented,
         [](Handles& h) { return h.transport.GetFeetFramesInfo(&i32, &i64); }},
        {"HandleParameterMouseDown", IID_IAAXViewContainerV1, unimplemented,
         [](Handles& h) { return h.view.HandleParameterMouseDown("0", 0); }},
        {"HandleParameterMouseDrag", IID_IAAXViewContainerV1, unimplemented,
         [](Handles& h) { return h.view.HandleParameterMouseDrag("0", 0); }},
        {"HandleParameterMouseUp", IID_IAAXViewContainerV1, unimplemented,
         [](Handles& h) { return h.view.HandleParameterMouseUp("0", 0); }},
        {"HandleMultipleParametersMouseDown", IID_IAAXViewContainerV2, unimplemented,
         [](Handles& h) { return h.view.HandleMultipleParametersMouseDown(ids, 1, 0); }},
        {"HandleMultipleParametersMouseDrag", IID_IAAXViewContainerV2, unimplemented,
         [](Handles& h) { return h.view.HandleMultipleParametersMouseDrag(ids, 1, 0); }},
        {"HandleMultipleParametersMouseUp", IID_IAAXViewContainerV2, unimplemented,
         [](Handles& h) { return h.view.HandleMultipleParametersMouseUp(ids, 1, 0); }},
        {"AddMeters", IID_IAAXComponentDescriptorV1, missing,
         [](Handles& h) { return h.component.AddMeters(8, &u32, 1); }},
        {"AddDataInPort", IID_IAAXComponentDescriptorV1, missing,
         [](Handles& h) { return h.component.AddDataInPort(8, 4, 0); }},
        {"AddAuxOutputStem", IID_IAAXComponentDescriptorV1, missing,
         [](Handles& h) { return h.component.AddAuxOutputStem(8, 1, "aux"); }},
        {"AddDmaInstance", IID_IAAXComponentDescriptorV1, missing,
         [](Handles& h) { return h.component.AddDmaInstance(8, 0); }},
        {"AddReservedField", IID_IAAXComponentDescriptorV1, missing,
         [](Handles& h) { return h.component.AddReservedField(8, 0); }},
        {"AddMeterDescription", IID_IAAXEffectDescriptorV1, missing,
         [](Handles& h) { return h.effect.AddMeterDescription(1, "meter", nullptr); }},
        // Without the third version a procedure's name is kept in the handle, as its other pointers are.
        {"AddPointerProperty name", IID_IAAXPropertyMapV3, AAX_SUCCESS,
         [](Handles& h) { return h.properties->AddPointerProperty(tiDLLName, "dsp.dll"); }},
    };
    // The name and the withheld state go into each failure message, as one loop serves the whole
    // table.
    for (const Case& c : cases) {
        for (const bool withheld : {false, true}) {
            // A new host for each run, so that neither the withheld versions nor the recorded
            // operations of one case leak into the next.
            standin::Host host;
            if (withheld)
                host.withheld.insert(c.version);
            // The handles come after the withholding, which they must find in place, and after the
            // host, so that they are destroyed before it.
            Handles handles(host);
            EXPECT_EQ(c.call(handles), withheld ? c.fallback : AAX_SUCCESS) << c.operation;
            // The whole list is compared, so a call that arrives twice, or under another
            // operation's name, fails as well.
            EXPECT_EQ(host.reached,
                      withheld ? std::vector<std::string>{} : std::vector<std::string>{c.operation})
                << c.operation << (withheld ? ", its version withheld" : "");
        }
    }
}

// Maps can come from a collection, an effect or a component, and each belongs to the handle that
// made it. A duplicate must be a separate map with the numbers and the pointers both carried over.
TEST(Wrappers, MakePropertyMapsOfTheirOwnAndDuplicateThem) {
    standin::Host host;
    {
        // The inner scope ends the collection's life, and with it everything made through it,
        // before the count of live objects is read.
        AAX_VCollection collection(&host);
        ASSERT_NE(collection.NewPropertyMap(), nullptr);
        AAX_VEffectDescriptor& effect = *collection.NewDescriptor();
        ASSERT_NE(effect.NewPropertyMap(), nullptr);
        AAX_VComponentDescriptor& component = *effect.NewComponentDescriptor();
        AAX_VPropertyMap& source = *component.NewPropertyMap();
        source.AddProperty(60, 1);
        source.AddProperty(13, 77);
        source.AddPointerProperty(nativeRenderProc, reinterpret_cast<const void*>(&StaticRenderAudio));
        const AAX_VPropertyMap* copy = component.DuplicatePropertyMap(source);
        ASSERT_NE(copy, nullptr);
        // Handing back the source itself would satisfy every check on values below, so the two
        // addresses are compared first.
        ASSERT_NE(copy, &source);
        std::int32_t value = 0;
        // The value is compared only if the lookup succeeded, as a failed one need not write it.
        EXPECT_TRUE(copy->GetProperty(60, &value) && value == 1);
        EXPECT_TRUE(copy->GetProperty(13, &value) && value == 77);
        const void* pointer = nullptr;
        EXPECT_TRUE(copy->GetPointerProperty(nativeRenderProc, &pointer));
        EXPECT_EQ(pointer, reinterpret_cast<const void*>(&StaticRenderAudio));
    }
    EXPECT_EQ(host.liveObjects, 0) << "a map outlived the handle that made it";

    // Now the factory refuses the map itself and not just one version of it. Both makers must
    // answer null, while the descriptor they start from can still be made.
    host.withheld = {AAXCompID_AAXPropertyMap};
    AAX_VCollection collection(&host);
    EXPECT_EQ(collection.NewPropertyMap(), nullptr);
    EXPECT_EQ(collection.NewDescriptor()->NewPropertyMap(), nullptr);
}

// Without the third version the handle stores certain pointers on its side, so that they can still
// be read back; an id outside that group is refused.
TEST(Wrappers, APropertyMapKeepsTheProcedurePointersWhenTheHostCannot) {
    standin::Host host;
    host.withheld = {IID_IAAXPropertyMapV3};
    Owned<AAX_VPropertyMap> map = AAX_VPropertyMap::Create(&host);
    ASSERT_NE(map, nullptr);
    int target = 0;
    // This id is one that the handle keeps itself, so adding it succeeds although the host has no
    // call for it.
    EXPECT_EQ(map->AddPointerProperty(36, &target), AAX_SUCCESS);
    const void* found = nullptr;
    EXPECT_TRUE(map->GetPointerProperty(36, &found));
    EXPECT_EQ(found, &target);
    // The same pointer under another id is refused with an error, so the caller learns that it was
    // not stored.
    EXPECT_EQ(map->AddPointerProperty(50, &target), AAX_ERROR_UNIMPLEMENTED);
    // An id that was never added is reported as not found.
    EXPECT_FALSE(map->GetPointerProperty(37, &found));
    // Destroying the handle must drop its reference on the host's map, which brings the live count
    // to zero.
    map.reset();
    EXPECT_EQ(host.liveObjects, 0) << "the wrapper kept a reference";

    // The other gap: the second version is withheld and the third offered. A handle must still be
    // made, and its unknown must lead to the third version.
    host.withheld = {IID_IAAXPropertyMapV2};
    map = AAX_VPropertyMap::Create(&host);
    void* v3 = nullptr;
    ASSERT_EQ(map->GetIUnknown()->QueryInterface(IID_IAAXPropertyMapV3, &v3), AAX_SUCCESS);
    EXPECT_EQ(map->GetIUnknown(), v3);
    // Gives back the reference taken by the query. The handle keeps its own, so the map stays
    // alive until the test ends.
    static_cast<IACFUnknown*>(v3)->Release();
    // Unlike the controller and view handles, which can be made on nothing, a map is not made at
    // all without a host.
    EXPECT_EQ(AAX_VPropertyMap::Create(nullptr), nullptr);
}

// With the third versions gone, one AddProcessProc call has to split into a native and a TI
// registration, each with a map suited to it.
TEST(Wrappers, RegisterEachProcedureApartWhenTheHostLacksTheThirdVersion) {
    standin::Host host;
    host.withheld = {IID_IAAXComponentDescriptorV3, IID_IAAXPropertyMapV3};
    {
        AAX_VEffectDescriptor effect(&host);
        AAX_VComponentDescriptor& component = *effect.NewComponentDescriptor();
        AAX_VPropertyMap& properties = *component.NewPropertyMap();
        // These four numbers go in as 54, 60, 13 and 15; the TI procedure's map is expected to
        // keep just 60 and 15.
        properties.AddProperty(54, 1);
        properties.AddProperty(60, 1);
        properties.AddProperty(13, 77);
        properties.AddProperty(15, 88);
        properties.AddPointerProperty(nativeRenderProc, reinterpret_cast<const void*>(&StaticRenderAudio));
        properties.AddPointerProperty(tiDLLName, "dsp.dll");
        properties.AddPointerProperty(tiRenderName, "render");
        AAX_CTypeID ids[2] = {};
        EXPECT_EQ(component.AddProcessProc(&properties, ids, 2), AAX_SUCCESS);
        EXPECT_EQ(ids[0], 1u);
        EXPECT_EQ(ids[1], 2u);
        effect.AddComponent(&component);
    }
    ASSERT_EQ(host.components.size(), 1u);
    const standin::Component& component = host.components[0];
    EXPECT_EQ(component.calls,
              (std::vector<std::string>{"AddProcessProc_Native", "AddProcessProc_TI dsp.dll render"}));
    EXPECT_EQ(component.render, &StaticRenderAudio);
    // Each registration overwrites the recorded properties, so what remains is the map of the last
    // one, the TI procedure.
    EXPECT_EQ(component.properties, (std::vector<std::pair<AAX_CTypeID, std::int32_t>>{{60, 1}, {15, 88}}))
        << "the TI procedure's map";
    EXPECT_EQ(host.liveObjects, 0);
}

// The services are held for the whole process, not per host. The test ends with a shutdown so that
// nothing refers to its local host afterwards.
TEST(HostServices, LiveFromStartupToShutdown) {
    standin::Host host;
    AAXStartup(&host);
    EXPECT_TRUE(hasHostServices());
    EXPECT_EQ(host.liveObjects, 2) << "two versions, from two creations";
    // Starting again has to let go of the earlier services first or the count would rise to four.
    AAXStartup(&host);
    EXPECT_EQ(host.liveObjects, 2);
    // Starting without a host drops the services that were held.
    AAXStartup(nullptr);
    EXPECT_FALSE(hasHostServices());
    AAXStartup(&host);
    AAXShutdown();
    EXPECT_FALSE(hasHostServices());
    EXPECT_EQ(host.liveObjects, 0);
}

// Checks the full exchange of a registration: the order of the calls, one component for each
// layout, and the references left when it is done.
TEST(Registration, DescribesEachLayoutAndHandsOverTheDefinition) {
    standin::Host host;
    // The argument works both ways: it carries the host in and the plug-in definition out.
    IACFUnknown* definition = &host;
    ASSERT_EQ(AAXRegisterPlugin(&host, &definition), AAX_SUCCESS);
    ASSERT_NE(definition, nullptr);
    // The caller owns the definition it was given. Once released, nothing made by the factory may
    // remain.
    definition->Release();
    EXPECT_EQ(host.liveObjects, 0) << "registration kept a host object";
    EXPECT_EQ(host.calls, (std::vector<std::string>{
                              "effect.AddName Probe",
                              "collection.AddPackageName Probe",
                              "effect.AddCategory 0x4",
                              "effect.AddComponent",
                              "effect.AddComponent",
                              "effect.AddProcPtr 0",
                              "effect.AddProcPtr 1",
                              "collection.AddEffect ",
                              "collection.SetManufacturerName A maker whose name goes on and on, for longer "
                              "than any host has room for",
                              "collection.SetPackageVersion 1",
                          }));
    ASSERT_EQ(host.components.size(), 2u);
    // The expected map of the layout with two inputs and two outputs, in the order in which it was
    // filled. The last two characters of the ids are the channel counts, as in Pr22, and the
    // second letter of the 14 entry is one further on: r becomes s.
    const std::vector<std::pair<AAX_CTypeID, std::int32_t>> stereo = {
        {56, 2},
        {51, 0x00010002},
        {52, 0x00010002},
        {60, 1},
        {11, std::int32_t(fourCC("Makr"))},
        {12, std::int32_t(fourCC("Prob"))},
        {13, std::int32_t(fourCC("Pr22"))},
        {14, std::int32_t(fourCC("Ps22"))},
        {118, 1},
    };
    EXPECT_EQ(host.components[1].properties, stereo);
    // Position 1 holds the entry for 51. The first layout has a single input, hence 1 in place of
    // 0x00010002.
    EXPECT_EQ(host.components[0].properties[1], (std::pair<AAX_CTypeID, std::int32_t>{51, 1}));
    // Position 6 holds the entry for 13, which ends in 12 for one input and two outputs.
    EXPECT_EQ(host.components[0].properties[6], (std::pair<AAX_CTypeID, std::int32_t>{13, fourCC("Pr12")}));
    EXPECT_EQ(host.components[0].render, &StaticRenderAudio);
}

TEST(Registration, WithoutPropertyMapsDescribesNothingAndSaysWhy) {
    standin::Host host;
    host.withheld = {AAXCompID_AAXPropertyMap};
    // Set to a known address, so that a write to it on the failing path would show.
    IACFUnknown* definition = &host;
    EXPECT_EQ(AAXRegisterPlugin(&host, &definition), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(definition, &host) << "a failed description touched the definition";
    // Searching backwards from position 0 can match only at the very start, so this tests that no
    // call begins with that prefix.
    for (const std::string& call : host.calls)
        EXPECT_NE(call.rfind("collection.AddEffect", 0), 0u) << call;
    // The descriptors made before the failure have to be released too.
    EXPECT_EQ(host.liveObjects, 0);
}

// The collection can be made here but does not answer as a definition. In contrast to the failed
// description above, the output is then cleared.
TEST(Registration, AnswersMissingObjectsWhenTheHostGivesNoDefinition) {
    standin::Host host;
    host.withheld = {IID_IACFPluginDefinition};
    IACFUnknown* definition = &host;
    EXPECT_EQ(AAXRegisterPlugin(&host, &definition), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(definition, nullptr);
    // A registration without any host gives the same error.
    EXPECT_EQ(AAXRegisterPlugin(nullptr, &definition), AAX_ERROR_NULL_OBJECT);
}

// An effect's name gets a second form cut to 31 characters when it is longer than that, and a
// package name one cut to 16. The cases sit on both sides of each limit.
TEST(Registration, AddsShortNamesBesideLongOnes) {
    const std::string name32 = "A reverb whose name is 32 chars.", name17 = "Seventeen letters";
    ASSERT_EQ(name32.size(), 32u);
    ASSERT_EQ(name17.size(), 17u);
    const struct {
        std::string name;
        std::vector<std::string> names, packages;
    } cases[] = {
        {name32.substr(0, 31), {name32.substr(0, 31)}, {name32.substr(0, 31), name32.substr(0, 16)}},
        {name32, {name32, name32.substr(0, 31)}, {name32, name32.substr(0, 16)}},
        {name17.substr(0, 16), {name17.substr(0, 16)}, {name17.substr(0, 16)}},
        {name17, {name17}, {name17, name17.substr(0, 16)}},
    };
    for (const auto& c : cases) {
        standin::Host host;
        // A view into the case's own string, which lives through the whole loop.
        probe::plainName = c.name;
        IACFUnknown* definition = nullptr;
        EXPECT_EQ(AAXRegisterPlugin(&host, &definition), AAX_SUCCESS);
        // Reset right after the registration, so that clients made by later tests are the usual
        // probe again.
        probe::plainName = {};
        if (definition)
            definition->Release();
        std::vector<std::string> names, packages, procedures;
        for (const std::string& call : host.calls) {
            // The prefix with its space is 15 characters long, and the package one below 26, so
            // what remains is the bare name.
            if (call.starts_with("effect.AddName "))
                names.push_back(call.substr(15));
            if (call.starts_with("collection.AddPackageName "))
                packages.push_back(call.substr(26));
            if (call.starts_with("effect.AddProcPtr"))
                procedures.push_back(call);
        }
        EXPECT_EQ(names, c.names) << c.name;
        EXPECT_EQ(packages, c.packages) << c.name;
        // The named client has no editor, so only the entry with id 0, which makes the effect, may
        // be handed over.
        EXPECT_EQ(procedures, std::vector<std::string>{"effect.AddProcPtr 0"})
            << "an editor that is not there";
    }
}

TEST(Registration, DerivesTheLayoutsIdentifiers) {
    const PluginInfo info{.vendorUniqueID = "Makr", .pluginUniqueID = "P\xFFzz"};
    // The second character is 0xFF, so stepping it on by one wraps to 0. No carry may reach the P
    // above it, which leaves that byte empty in the id expected below. Neither 0 nor 9 channels
    // has a format, and both give the same value.
    const AAX_SZArvoSetupInfo setup = setupInfoFor(info, {0, 9});
    EXPECT_EQ(setup.inputStemFormat, 0xFF9C0000u);
    EXPECT_EQ(setup.outputStemFormat, 0xFF9C0000u);
    EXPECT_EQ(setup.audioSuiteID, std::uint32_t('P') << 24 | std::uint32_t('0') << 8 | '9');
    // The low half of a format is its channel count, here 8.
    EXPECT_EQ(stemFormatOf(8), 0x000C0008u);
    // Each of the two categories is a single bit of its own.
    EXPECT_EQ(categoryBitsOf(PluginCategory::reverb), 0x8u);
    EXPECT_EQ(categoryBitsOf(PluginCategory::synthesizer), 0x800u);
}

} // namespace
} // namespace zarvo::aax
