/*
 * Checks what the controller tells a host about parameters, MIDI assignments and presets, and what
 * it sends back to the host. Lookups go through the edit controller or through further interfaces
 * queried from it, and are tried at both valid and out-of-range values. For the opposite
 * direction, the tests act on the probe as its editor would and compare the notices recorded by
 * the host application. Taking the notices empties that record, so each check sees just what
 * happened since the previous one.
 */
#include "probe.h"
#include "zarvo/vst3/abi/text.h"

#include <cmath>

namespace zarvo::vst3 {
namespace {

using host::Notice;

TEST(Controller, PublishesBypassPresetTheClientAndItsMidiControllers) {
    EXPECT_EQ(Hosted().parameters().size(), 4u);

    const Hosted plugin("", ProbeClient::create<true>);
    const auto list = plugin.parameters();
    // Four ordinary parameters come first, then 16 channels of 130 MIDI controllers each, which
    // makes 2080. Channel and controller count from 0, so channel 1, controller 7 is entry 1 * 130
    // + 7 = 137 of that group, both in the list and in its ID.
    ASSERT_EQ(list.size(), 4u + 2080);
    using Row = std::tuple<ParamID, std::string, std::string, int, double, int>;
    for (const auto& [position, row] : {std::pair{0, Row{998, "Bypass", "", 1, 0, 0x10009}},
                                        {1, {999, "Preset", "", 2, 0, 0x8000}},
                                        {2, {0, "Level", "%", 0, 0.25, 1}},
                                        {3, {1, "Switch", "", 0, 0, 0}},
                                        {4 + 137, {0x6D636D00 + 137, "MIDI CC 1|7", "", 0, 0, 0}}}) {
        const ParameterInfo& p = list[position];
        EXPECT_EQ(Row(p.id, narrow(p.title), narrow(p.units), p.stepCount, p.defaultNormalizedValue, p.flags),
                  row);
    }
    ParameterInfo info;
    EXPECT_EQ(plugin.controller().getParameterInfo(-1, info), kResultFalse);
    EXPECT_EQ(plugin.controller().getParameterInfo(int32(list.size()), info), kResultFalse);

    const auto mapping = query<IMidiMapping>(&plugin.controller());
    ParamID id = 0;
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 1, 7, id), kResultOk);
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 16, 0, id), kResultFalse);
    // The controller number needs its own range check: 0 * 130 + 130 would otherwise land on
    // channel 1, controller 0. Neither refused call may touch id, which still holds the earlier
    // answer.
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 0, 130, id), kResultFalse);
    EXPECT_EQ(id, list[4 + 137].id);
}

TEST(Controller, ConvertsAndStoresEveryKindOfValue) {
    struct Case {
        ParamID id;
        double value;
        std::string text;
        double plain, stored;
    };
    // Stepped values snap to a step. Preset 0.34 selects program 1 of 0 to 2, which is stored as 1
    // / 2 = 0.5. Values outside 0 to 1 are clamped, so 1e30 gives the last preset and -1 the
    // first. ID offset 2079 is the last MIDI parameter, 15 * 130 + 129.
    const Case cases[] = {{bypassID, 0.49, "No", 0, 0},
                          {bypassID, 0.5, "Yes", 1, 1},
                          {presetID, 0.34, "Half", 1, 0.5},
                          {presetID, 1e30, "Full", 2, 1},
                          {presetID, -1, "Default", 0, 0},
                          {0, 0.5, "50.00", 0.5, 0.5},
                          {0x6D636D00 + 2079, 0.125, "0.1250", 0.125, 0.125}};
    const Hosted plugin("", ProbeClient::create<true>);
    IEditController& controller = plugin.controller();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        String128 text;
        ASSERT_EQ(controller.getParamStringByValue(each.id, each.value, text), kResultOk);
        EXPECT_EQ(narrow(text), each.text);
        EXPECT_EQ(controller.normalizedParamToPlain(each.id, each.value), each.plain);
        EXPECT_EQ(controller.plainParamToNormalized(each.id, each.plain), each.stored);
        controller.setParamNormalized(each.id, each.value);
        // NaN must be ignored. It is sent after the real value, so the stored value read next
        // would reveal it.
        controller.setParamNormalized(each.id, std::nan(""));
        EXPECT_EQ(controller.getParamNormalized(each.id), each.stored);
    }
}

TEST(Controller, RefusesWhatIsNotAParameter) {
    const Hosted plugin;
    IEditController& controller = plugin.controller();
    double value = -1;
    // The IDs lie just past the client's parameters 0 and 1, just below Bypass at 998, at the
    // first MIDI parameter, which this probe without MIDI does not have, and at the top of the
    // 32-bit range.
    for (const ParamID id : {2u, 997u, 0x6D636D00u, 0xFFFFFFFFu}) {
        String128 text;
        EXPECT_EQ(controller.getParamStringByValue(id, 0, text), kResultFalse);
        EXPECT_EQ(controller.getParamValueByString(id, u"1", value), kResultFalse);
        EXPECT_EQ(controller.setParamNormalized(id, 1), kResultFalse);
        EXPECT_EQ(controller.getParamNormalized(id), 0);
    }
    EXPECT_EQ(controller.getParamValueByString(1, u"perhaps", value), kResultFalse);
    // value has kept its initial -1, so no failed conversion wrote to it.
    EXPECT_EQ(value, -1);

    const auto units = query<IUnitInfo>(&controller);
    String128 name;
    EXPECT_EQ(units->getProgramName(999, 3, name), kResultFalse);
    EXPECT_EQ(units->getProgramName(0, 0, name), kResultFalse);
}

// Hosts list the presets only when the root unit, the program list and the Preset parameter share one id.
TEST(Controller, ListsThePresetsInOneProgramListOfTheRootUnit) {
    const Hosted plugin;
    const auto units = query<IUnitInfo>(&plugin.controller());
    ASSERT_TRUE(units);
    EXPECT_EQ(units->getUnitCount(), 1);
    EXPECT_EQ(units->getProgramListCount(), 1);

    UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(std::tuple(unit.id, unit.parentUnitId, narrow(unit.name), unit.programListId),
              std::tuple(0, -1, std::string("Root Unit"), 999));
    EXPECT_EQ(units->getUnitInfo(1, unit), kResultFalse);

    // The one program list is returned for index 5 as well as for 0, so the index does not select
    // anything.
    for (const int32 index : {0, 5}) {
        ProgramListInfo list{};
        ASSERT_EQ(units->getProgramListInfo(index, list), kResultOk);
        EXPECT_EQ(std::tuple(list.id, narrow(list.name), list.programCount),
                  std::tuple(999, std::string("Factory Presets"), 3));
    }

    std::vector<std::string> names;
    // Runs one step past both ends of the valid range 0 to 2; the refused programs add no name.
    for (int32 program = -1; program <= 3; ++program)
        if (String128 name{}; units->getProgramName(999, program, name) == kResultOk)
            names.push_back(narrow(name));
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Half", "Full"}));

    EXPECT_EQ(units->getSelectedUnit(), 0);
    EXPECT_EQ(units->selectUnit(0), kResultOk);
    EXPECT_EQ(units->selectUnit(1), kResultFalse);
    const auto controller2 = query<IEditController2>(&plugin.controller());
    ASSERT_TRUE(controller2);
    EXPECT_EQ(controller2->setKnobMode(IEditController2::kLinearMode), kResultOk);
    EXPECT_EQ(controller2->setKnobMode(0), kResultFalse);
}

TEST(Controller, PassesGesturesToTheHandlerIfThereIsOne) {
    Hosted plugin;
    const auto drag = [&level = plugin.probe.param(0)] {
        level.beginParamEdit();
        level.setFromGUINormalized(0.75);
        level.endParamEdit();
    };
    drag();
    const std::vector<Notice> gesture = {
        {Notice::beginEdit, 0}, {Notice::performEdit, 0, 0.75}, {Notice::endEdit, 0}};
    EXPECT_EQ(plugin.application().takeNotices(), gesture);

    // With no handler set, a gesture has nobody to report to and must pass without a notice.
    plugin.controller().setComponentHandler(nullptr);
    drag();
    EXPECT_TRUE(plugin.application().takeNotices().empty());
}

// A preset chosen in the editor changes every value behind the host's back, so the host must read them again.
TEST(Controller, AsksTheHostToReadEveryValueAgainWhenTheEditorChangesThemAll) {
    Hosted plugin;
    plugin.probe.paramValuesChanged();
    const std::vector<Notice> restart = {{Notice::restart, 4}};
    EXPECT_EQ(plugin.application().takeNotices(), restart);

    plugin.controller().setComponentHandler(nullptr);
    plugin.probe.paramValuesChanged();
    EXPECT_TRUE(plugin.application().takeNotices().empty());
}

} // namespace
} // namespace zarvo::vst3
