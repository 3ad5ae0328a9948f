/*
 * Declares the interfaces through which a host reads and sets parameters, maps MIDI controllers to
 * them, and browses units and their programs. The host lists parameters by index, and from then on
 * names them by the `ParamID` found in `ParameterInfo`. The user's edits travel the other way,
 * through the `IComponentHandler` that the host passes to `setComponentHandler`. Units refer to
 * program lists by number, and a program is then found by its list and its index.
 */
#pragma once

// Parameters and programs as the host sees them. Main thread; values are normalised to [0, 1].

#include "zarvo/vst3/abi/component.h"
#include "zarvo/vst3/abi/events.h"

namespace zarvo::vst3 {

struct IPlugView;

struct ParameterInfo {
    static constexpr int32 kCanAutomate = 1;
    static constexpr int32 kIsList = 1 << 3;
    static constexpr int32 kIsProgramChange = 1 << 15;
    static constexpr int32 kIsBypass = 1 << 16;

    ParamID id;
    String128 title, shortTitle, units;
    // One less than the number of states, or 0 for a continuous parameter. A list of 4 choices has
    // 3 steps, and its third choice lies at 2/3.
    int32 stepCount;
    double defaultNormalizedValue;
    int32 unitId;
    int32 flags;
};
// The id, 768 bytes of text and the step count put the double at offset 776, a multiple of 8, so
// no padding is needed: 776 + 8 + 4 + 4 = 792.
static_assert(sizeof(ParameterInfo) == 792);

/// The host's ear for the user's edits.
struct IComponentHandler : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
    // These are bits that one `restartComponent` call may combine, as 4 | 8 = 12.
    static constexpr int32 kParamValuesChanged = 4;
    static constexpr int32 kLatencyChanged = 8;

    // A gesture is one `beginEdit`, any number of `performEdit` and one `endEdit`, all with the
    // same id.
    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, double value) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;
};

struct IEditController : IPluginBase {
    using Base = IPluginBase;
    static constexpr TUID iid = interfaceID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

    // Takes what the component wrote in its own `getState`, so that the controller can show the
    // same values.
    virtual tresult setComponentState(IBStream* stream) = 0;
    // Published as setState and getState, which one class could not tell from IComponent's.
    virtual tresult setControllerState(IBStream* stream) = 0;
    virtual tresult getControllerState(IBStream* stream) = 0;
    virtual int32 getParameterCount() = 0;
    virtual tresult getParameterInfo(int32 index, ParameterInfo& info) = 0;
    /// `text` is a `String128`.
    virtual tresult getParamStringByValue(ParamID id, double value, char16_t* text) = 0;
    virtual tresult getParamValueByString(ParamID id, const char16_t* text, double& value) = 0;
    // This and the next are each other's inverse, between [0, 1] and the parameter's own range.
    virtual double normalizedParamToPlain(ParamID id, double value) = 0;
    virtual double plainParamToNormalized(ParamID id, double plain) = 0;
    virtual double getParamNormalized(ParamID id) = 0;
    virtual tresult setParamNormalized(ParamID id, double value) = 0;
    virtual tresult setComponentHandler(IComponentHandler* handler) = 0;
    /// The caller owns one reference to the result, which may be null.
    virtual IPlugView* createView(const char* name) = 0;
};

// Extends `FUnknown` and not `IEditController`, so the host has to ask for it by its own `iid`.
struct IEditController2 : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
    static constexpr int32 kLinearMode = 2;

    virtual tresult setKnobMode(int32 mode) = 0;
    virtual tresult openHelp(TBool onlyCheck) = 0;
    virtual tresult openAboutBox(TBool onlyCheck) = 0;
};

struct IMidiMapping : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);

    // `controller` may also be 128 for after touch or 129 for pitch bend, which have no controller
    // number in MIDI. `id` means something only when the result is a success.
    virtual tresult getMidiControllerAssignment(int32 bus, int16 channel, int16 controller, ParamID& id) = 0;
};

constexpr int32 kRootUnitId = 0;
// Marks a unit without a parent, as 0 is already the root unit's own id.
constexpr int32 kNoParentUnitId = -1;

struct UnitInfo {
    int32 id, parentUnitId;
    String128 name;
    // Matches `ProgramListInfo::id`, which is not the index that `getProgramListInfo` takes.
    int32 programListId;
};

struct ProgramListInfo {
    int32 id;
    String128 name;
    int32 programCount;
};

struct IUnitInfo : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);

    virtual int32 getUnitCount() = 0;
    virtual tresult getUnitInfo(int32 index, UnitInfo& info) = 0;
    virtual int32 getProgramListCount() = 0;
    virtual tresult getProgramListInfo(int32 index, ProgramListInfo& info) = 0;
    virtual tresult getProgramName(int32 list, int32 program, String128& name) = 0;
    virtual tresult getProgramInfo(int32 list, int32 program, const char* attribute, String128& value) = 0;
    virtual tresult hasProgramPitchNames(int32 list, int32 program) = 0;
    virtual tresult getProgramPitchName(int32 list, int32 program, int16 pitch, String128& name) = 0;
    virtual int32 getSelectedUnit() = 0;
    virtual tresult selectUnit(int32 unit) = 0;
    virtual tresult getUnitByBus(MediaType, BusDirection, int32 bus, int32 channel, int32& unit) = 0;
    // `program` is -1 when the data belongs to a unit and not to a list.
    virtual tresult setUnitProgramData(int32 listOrUnit, int32 program, IBStream* data) = 0;
};

} // namespace zarvo::vst3
