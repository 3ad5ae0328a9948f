#pragma once

#include "zarvo/vst3/buses.h"
#include "zarvo/vst3/processor.h"
#include "zarvo/vst3/view.h"

namespace zarvo::vst3 {

/// One plug-in instance: component, processor and controller in a single object. It owns the product's
/// client and lives until its last reference, a view's included, is released. The interfaces in abi/ say
/// which thread calls what.
class VST3Client final
    : public Object<IAudioProcessor, IComponent, IEditController, IEditController2, IUnitInfo, IMidiMapping> {
public:
    explicit VST3Client(Owned<Client> client);

    // IComponent, in component.cpp
    tresult initialize(FUnknown* context) override;
    tresult terminate() override;
    int32 getBusCount(MediaType type, BusDirection direction) override;
    tresult getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& info) override;
    tresult activateBus(MediaType type, BusDirection direction, int32 index, TBool state) override;
    /// A state that is refused changes nothing.
    tresult setState(IBStream* stream) override;
    tresult getState(IBStream* stream) override;
    tresult setActive(TBool) override { return kResultOk; }
    tresult getControllerClassId(TUID&) override { return kNotImplemented; }
    tresult setIoMode(int32) override { return kNotImplemented; }
    tresult getRoutingInfo(RoutingInfo&, RoutingInfo&) override { return kNotImplemented; }

    // IAudioProcessor, in component.cpp
    tresult setBusArrangements(const SpeakerArrangement* inputs, int32 numIns,
                               const SpeakerArrangement* outputs, int32 numOuts) override;
    tresult getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& speakers) override;
    tresult canProcessSampleSize(SampleSize size) override { return toResult(size == kSample32); }
    uint32 getLatencySamples() override;
    uint32 getTailSamples() override;
    tresult setupProcessing(const ProcessSetup& setup) override;
    tresult setProcessing(TBool state) override;
    tresult process(ProcessData& data) override;

    // IEditController, in controller.cpp. The component's state carries everything.
    int32 getParameterCount() override;
    tresult getParameterInfo(int32 index, ParameterInfo& info) override;
    tresult getParamStringByValue(ParamID id, double value, char16_t* text) override;
    tresult getParamValueByString(ParamID id, const char16_t* text, double& value) override;
    double normalizedParamToPlain(ParamID id, double value) override;
    double plainParamToNormalized(ParamID id, double plain) override;
    double getParamNormalized(ParamID id) override;
    tresult setParamNormalized(ParamID id, double value) override;
    tresult setComponentHandler(IComponentHandler* handler) override;
    IPlugView* createView(const char* name) override;
    tresult setComponentState(IBStream*) override { return kNotImplemented; }
    tresult setControllerState(IBStream*) override { return kNotImplemented; }
    tresult getControllerState(IBStream*) override { return kNotImplemented; }

    // IEditController2
    tresult setKnobMode(int32 mode) override { return toResult(mode == kLinearMode); }
    tresult openHelp(TBool) override { return kResultFalse; }
    tresult openAboutBox(TBool) override { return kResultFalse; }

    // IUnitInfo, in controller.cpp: one root unit, whose one program list is the preset bank.
    int32 getUnitCount() override { return 1; }
    int32 getProgramListCount() override { return 1; }
    tresult getUnitInfo(int32 index, UnitInfo& info) override;
    tresult getProgramListInfo(int32 index, ProgramListInfo& info) override;
    tresult getProgramName(int32 list, int32 program, String128& name) override;
    tresult getUnitByBus(MediaType, BusDirection, int32 bus, int32 channel, int32& unit) override;
    int32 getSelectedUnit() override { return kRootUnitId; }
    tresult selectUnit(int32 unit) override { return toResult(unit == kRootUnitId); }
    tresult getProgramInfo(int32, int32, const char*, String128&) override { return kNotImplemented; }
    tresult hasProgramPitchNames(int32, int32) override { return kResultFalse; }
    tresult getProgramPitchName(int32, int32, int16, String128&) override { return kResultFalse; }
    tresult setUnitProgramData(int32, int32, IBStream*) override { return kNotImplemented; }

    // IMidiMapping, in controller.cpp
    tresult getMidiControllerAssignment(int32 bus, int16 channel, int16 controller, ParamID& id) override;

private:
    VST3HostCommand host_; // before the client, whose editor may use it to the last
    Owned<Client> client_;
    Buses buses_;
    PublishedParameters parameters_;
    BlockProcessor processor_;
    SharedEditor editor_;

    std::optional<float> setupSampleRate_; ///< of the last `setupProcessing` since `initialize`
    std::atomic<float> querySampleRate_{BlockProcessor::defaultSampleRate};
};

} // namespace zarvo::vst3
