/*
 * Plays the host in memory: a factory makes services, maps and descriptors that write down the
 * calls they get instead of acting on them. Descriptor calls are kept in order as text, less
 * common operations go to a list of names, and a component's record is copied to the host when it
 * is added to an effect. Interface queries pass through one shared check, which refuses what the
 * test has withheld and otherwise takes a reference for the caller. Instance plays the host's
 * other part: it creates an effect, connects it to a controller, renders blocks through it and
 * takes it down again.
 */
#include "standin.h"

#include <cstdio>
#include <memory>

namespace standin {
namespace {

// Gives upper case digits without leading zeros, so 4 becomes 0x4. The longest result, 0x and
// eight digits, fits the buffer with room to spare.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

/// One object of those that the factory makes, alive while referenced.
class Made : public Counted {
public:
    // Raises the count that tests read to find objects that were never released. Controllers and
    // view containers do not derive from this class, so they are not part of that number.
    explicit Made(Host& host) : Counted(host) { ++host.liveObjects; }
    // Reaches back into the host, which therefore has to outlive every object it made.
    ~Made() override { --host().liveObjects; }
};

// Answers every report with success and keeps none of them. What tests look at is how many of
// these objects are alive.
class HostServices final : public IACFHostServicesV2, public Made {
public:
    using Made::Made;
    AAX_Result QueryInterface(const acfUID& iid, void** out) override {
        // At most one of the faces can match an id, and the chain stops there, so one query takes
        // one reference. Each version is withheld on its own: without the first, the second is
        // still offered.
        return answers(iid, IID_IAAXHostServicesV1, static_cast<IACFHostServicesV1*>(this), out) ||
                       answers(iid, IID_IAAXHostServicesV2, static_cast<IACFHostServicesV2*>(this), out)
                   ? AAX_SUCCESS
                   : ACF_E_NOINTERFACE;
    }
    STANDIN_UNKNOWN
    AAX_Result Assert(const char*, std::int32_t, const char*) override { return AAX_SUCCESS; }
    AAX_Result Trace(std::int32_t, const char*) override { return AAX_SUCCESS; }
    AAX_Result StackTrace(std::int32_t, std::int32_t, const char*) override { return AAX_SUCCESS; }
};

// Keeps its entries in the order they were added, which lets tests compare a whole map as a list.
class PropertyMap final : public IACFPropertyMapV3, public Made {
public:
    using Made::Made;
    AAX_Result QueryInterface(const acfUID& iid, void** out) override {
        return answers(iid, IID_IAAXPropertyMapV1, static_cast<IACFPropertyMapV1*>(this), out) ||
                       answers(iid, IID_IAAXPropertyMapV2, static_cast<IACFPropertyMapV2*>(this), out) ||
                       answers(iid, IID_IAAXPropertyMapV3, static_cast<IACFPropertyMapV3*>(this), out)
                   ? AAX_SUCCESS
                   : ACF_E_NOINTERFACE;
    }
    STANDIN_UNKNOWN
    AAX_CBoolean GetProperty(AAX_CTypeID id, std::int32_t* value) override {
        // Looks from the front, so if an id was added twice the earlier value is found. When there
        // is none, the output stays as it was and the answer is 0.
        for (const auto& [key, stored] : properties)
            if (key == id) {
                *value = stored;
                return 1;
            }
        return 0;
    }
    AAX_Result AddProperty(AAX_CTypeID id, std::int32_t value) override {
        // Appends without looking for an existing entry, so repeated ids stay visible to a test.
        properties.emplace_back(id, value);
        return AAX_SUCCESS;
    }
    AAX_Result RemoveProperty(AAX_CTypeID) override { return AAX_SUCCESS; }
    AAX_Result AddPropertyWithIDArray(AAX_CTypeID, const void*, std::uint32_t) override {
        return AAX_SUCCESS;
    }
    AAX_CBoolean GetPropertyWithIDArray(AAX_CTypeID, const void**, std::uint32_t*) override { return 0; }
    AAX_CBoolean GetPointerProperty(AAX_CTypeID id, const void** value) override {
        // Pointers have a list of their own, so an id stored as a number is not found here.
        for (const auto& [key, stored] : pointers)
            if (key == id) {
                *value = stored;
                return 1;
            }
        return 0;
    }
    AAX_Result AddPointerProperty(AAX_CTypeID id, const void* value) override {
        pointers.emplace_back(id, value);
        return AAX_SUCCESS;
    }
    // Keeps the address and not the text, so the caller's string has to live as long as it is
    // read. Only this overload reports itself, under a text that tells it apart from the one for
    // other pointers.
    AAX_Result AddPointerProperty(AAX_CTypeID id, const char* value) override {
        pointers.emplace_back(id, value);
        return reached("AddPointerProperty name");
    }

    std::vector<std::pair<AAX_CTypeID, std::int32_t>> properties;
    std::vector<std::pair<AAX_CTypeID, const void*>> pointers;
};

// Writes everything to a record of its own. The host sees it only once the component is added to
// an effect, so one that is dropped before that leaves no trace.
class ComponentDescriptor final : public IACFComponentDescriptorV3, public Made {
public:
    using Made::Made;
    AAX_Result QueryInterface(const acfUID& iid, void** out) override {
        return answers(iid, IID_IAAXComponentDescriptorV1, static_cast<IACFComponentDescriptorV1*>(this),
                       out) ||
                       answers(iid, IID_IAAXComponentDescriptorV2,
                               static_cast<IACFComponentDescriptorV2*>(this), out) ||
                       answers(iid, IID_IAAXComponentDescriptorV3,
                               static_cast<IACFComponentDescriptorV3*>(this), out)
                   ? AAX_SUCCESS
                   : ACF_E_NOINTERFACE;
    }
    STANDIN_UNKNOWN
    AAX_Result note(std::string call) {
        // The calls stay in order, each as its name followed by the arguments worth checking.
        component.calls.push_back(std::move(call));
        return AAX_SUCCESS;
    }
    AAX_Result Clear() override { return note("Clear"); }
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override {
        return note("AddAudioIn " + std::to_string(field));
    }
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override {
        return note("AddAudioOut " + std::to_string(field));
    }
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override {
        return note("AddAudioBufferLength " + std::to_string(field));
    }
    AAX_Result AddSampleRate(AAX_CFieldIndex field) override {
        return note("AddSampleRate " + std::to_string(field));
    }
    AAX_Result AddClock(AAX_CFieldIndex field) override { return note("AddClock " + std::to_string(field)); }
    AAX_Result AddSideChainIn(AAX_CFieldIndex field) override {
        return note("AddSideChainIn " + std::to_string(field));
    }
    // The fields are joined by spaces with the mask in hexadecimal: field 5, type 0, name in and
    // mask 0xFFFF give AddMIDINode 5 0 in 0xFFFF.
    AAX_Result AddMIDINode(AAX_CFieldIndex field, std::int32_t type, const char* name,
                           std::uint32_t mask) override {
        return note("AddMIDINode " + std::to_string(field) + " " + std::to_string(type) + " " + name + " " +
                    hex(mask));
    }
    AAX_Result AddPrivateData(AAX_CFieldIndex field, std::int32_t bytes, std::uint32_t options) override {
        return note("AddPrivateData " + std::to_string(field) + " " + std::to_string(bytes) + " " +
                    std::to_string(options));
    }
    // The instance and background procedures are ignored; the render procedure and a copy of the
    // properties are what tests examine.
    AAX_Result AddProcessProc_Native(AAX_CProcessProc process, IACFUnknown* properties, AAX_CInstanceInitProc,
                                     AAX_CBackgroundProc, AAX_CTypeID* processID) override {
        // The cast goes down through the first version's face, so it holds only for maps made by
        // this factory. The entries are copied, so the map may be changed or released afterwards,
        // and they replace those of an earlier procedure.
        if (properties)
            component.properties =
                static_cast<PropertyMap*>(static_cast<IACFPropertyMapV1*>(properties))->properties;
        component.render = process;
        // The caller may pass no address for the id. The fixed 1 here and 2 for the TI procedure
        // show which call filled which id.
        if (processID)
            *processID = 1;
        return note("AddProcessProc_Native");
    }
    // Needs an address for the id, and non-null names for the library and the process, as both go
    // into the text.
    AAX_Result AddProcessProc_TI(const char* dll, const char* process, IACFUnknown* properties, const char*,
                                 const char*, AAX_CTypeID* processID) override {
        if (properties)
            component.properties =
                static_cast<PropertyMap*>(static_cast<IACFPropertyMapV1*>(properties))->properties;
        *processID = 2;
        return note("AddProcessProc_TI " + std::string(dll) + " " + process);
    }
    AAX_Result AddTemporaryData(AAX_CFieldIndex, std::uint32_t) override { return AAX_SUCCESS; }
    // From here on, most methods only report that they were reached; their arguments are not kept.
    AAX_Result AddMeters(AAX_CFieldIndex, const AAX_CTypeID*, std::uint32_t) override {
        return reached("AddMeters");
    }
    AAX_Result AddDataInPort(AAX_CFieldIndex, std::uint32_t, std::int32_t) override {
        return reached("AddDataInPort");
    }
    AAX_Result AddAuxOutputStem(AAX_CFieldIndex, std::int32_t, const char*) override {
        return reached("AddAuxOutputStem");
    }
    AAX_Result AddDmaInstance(AAX_CFieldIndex, std::int32_t) override { return reached("AddDmaInstance"); }
    AAX_Result AddReservedField(AAX_CFieldIndex, std::uint32_t) override {
        return reached("AddReservedField");
    }
    // Leaves the record and the ids untouched, so tests that read the render procedure or the
    // properties depend on the separate native or TI call.
    AAX_Result AddProcessProc(IACFUnknown*, AAX_CTypeID*, std::int32_t) override { return AAX_SUCCESS; }

    // Copied by value when the effect takes the component, so changes made after that do not reach
    // the host.
    Component component;
};

class EffectDescriptor final : public IACFEffectDescriptorV2, public Made {
public:
    using Made::Made;
    AAX_Result QueryInterface(const acfUID& iid, void** out) override {
        return answers(iid, IID_IAAXEffectDescriptorV1, static_cast<IACFEffectDescriptorV1*>(this), out) ||
                       answers(iid, IID_IAAXEffectDescriptorV2, static_cast<IACFEffectDescriptorV2*>(this),
                               out)
                   ? AAX_SUCCESS
                   : ACF_E_NOINTERFACE;
    }
    STANDIN_UNKNOWN
    AAX_Result note(std::string call) {
        // The prefix tells an effect's calls from a collection's, as both share one list on the
        // host and tests check how they interleave.
        host().calls.push_back("effect." + std::move(call));
        return AAX_SUCCESS;
    }
    AAX_Result AddComponent(IACFUnknown* component) override {
        // Copies the record out of the descriptor, which may then be released. As with the maps,
        // the cast holds only for components made by this factory.
        host().components.push_back(
            static_cast<ComponentDescriptor*>(static_cast<IACFComponentDescriptorV1*>(component))->component);
        return note("AddComponent");
    }
    AAX_Result AddName(const char* name) override { return note("AddName " + std::string(name)); }
    AAX_Result AddCategory(std::uint32_t bits) override { return note("AddCategory " + hex(bits)); }
    AAX_Result AddCategoryBypassParameter(std::uint32_t, AAX_CParamID) override { return AAX_SUCCESS; }
    // Id 0 is kept as the maker of the effect and any other id as the maker of its GUI, so that a
    // test can create them later as a host would.
    AAX_Result AddProcPtr(void* proc, AAX_CTypeID id) override {
        (id == 0 ? host().createEffect : host().createGUI) = reinterpret_cast<AAX_CreateObjectProc>(proc);
        return note("AddProcPtr " + std::to_string(id));
    }
    AAX_Result SetProperties(IACFUnknown*) override { return AAX_SUCCESS; }
    AAX_Result AddResourceInfo(AAX_CTypeID, const char*) override { return AAX_SUCCESS; }
    AAX_Result AddMeterDescription(AAX_CTypeID, const char*, IACFUnknown*) override {
        return reached("AddMeterDescription");
    }
    AAX_Result AddControlMIDINode(AAX_CTypeID, std::int32_t, const char*, std::uint32_t) override {
        return AAX_SUCCESS;
    }
};

/// Answers as the plug-in definition too, which is all that a host needs of one here.
class Collection final : public IACFCollectionV1, public Made {
public:
    using Made::Made;
    AAX_Result QueryInterface(const acfUID& iid, void** out) override {
        // Both ids lead to the same face of the same object, so releasing the definition handed
        // out releases the collection as well.
        return answers(iid, IID_IAAXCollectionV1, static_cast<IACFCollectionV1*>(this), out) ||
                       answers(iid, IID_IACFPluginDefinition, static_cast<IACFCollectionV1*>(this), out)
                   ? AAX_SUCCESS
                   : ACF_E_NOINTERFACE;
    }
    STANDIN_UNKNOWN
    AAX_Result note(std::string call) {
        host().calls.push_back("collection." + std::move(call));
        return AAX_SUCCESS;
    }
    // The effect itself is not kept, since its components reached the host when they were added to
    // it.
    AAX_Result AddEffect(const char* id, IACFUnknown*) override {
        return note("AddEffect " + std::string(id));
    }
    AAX_Result SetManufacturerName(const char* name) override {
        return note("SetManufacturerName " + std::string(name));
    }
    AAX_Result AddPackageName(const char* name) override {
        return note("AddPackageName " + std::string(name));
    }
    AAX_Result SetPackageVersion(std::uint32_t version) override {
        return note("SetPackageVersion " + std::to_string(version));
    }
    AAX_Result SetProperties(IACFUnknown*) override { return AAX_SUCCESS; }
};

// Creates an object and hands it out under the interface asked for, or leaves nothing behind if it
// does not offer that one.
template <class Object>
AAX_Result make(Host& host, const acfUID& iid, void** out) {
    auto* object = new Object(host);
    const AAX_Result result = object->QueryInterface(iid, out);
    // Gives back the reference the object was made with. After a successful query the caller's is
    // the only one left; after a refused one the count falls to zero and the object is deleted
    // here, so it must not be used past this line.
    object->Release();
    return result;
}

} // namespace

// An object whose count reaches zero must have been made with new, as it deletes itself.
std::uint32_t Counted::release() {
    // Kept in a local because the member is gone once the object has been deleted.
    const std::uint32_t count = --refs_;
    if (count == 0)
        delete this;
    return count;
}

// Notes an operation by name and succeeds, so a method that needs nothing more can return this
// call directly.
AAX_Result Counted::reached(const char* operation) {
    host_.reached.emplace_back(operation);
    return AAX_SUCCESS;
}

// Takes the face as a bare pointer, so the caller must first cast to exactly the interface on
// offer. With several bases the faces lie at different addresses, and a wrong one would go
// unnoticed here.
bool Counted::answers(const acfUID& iid, const acfUID& offered, void* face, void** out) {
    // The withheld set is read at each query, so a change to it affects later queries but not
    // interfaces already handed out. A refusal leaves the output alone, to let the next face be
    // tried.
    if (iid != offered || host_.withheld.contains(iid))
        return false;
    // This reference belongs to the caller, who has to release it.
    addRef();
    *out = face;
    return true;
}

// The host itself offers no more than its unknown and the factory, through which everything else
// is made.
AAX_Result Host::QueryInterface(const acfUID& iid, void** out) {
    *out = nullptr;
    return answers(iid, IID_IACFUnknown, static_cast<IACFUnknown*>(this), out) ||
                   answers(iid, IID_IACFComponentFactory, static_cast<IACFComponentFactory*>(this), out)
               ? AAX_SUCCESS
               : ACF_E_NOINTERFACE;
}

// Makes a new object on every call and shares none between callers, so asking twice for the host
// services leaves two alive.
AAX_Result Host::CreateInstance(const acfUID& component, IACFUnknown*, const acfUID& iid, void** out) {
    *out = nullptr;
    // The set holds component ids as well as interface ids. Listed by its component id, an object
    // is not made at all; listed by an interface id, it is made but refuses that query in make().
    if (withheld.contains(component))
        return ACF_E_NOINTERFACE;
    if (component == AAXCompID_HostServices)
        return make<HostServices>(*this, iid, out);
    if (component == AAXCompID_AAXCollection)
        return make<Collection>(*this, iid, out);
    if (component == AAXCompID_AAXEffectDescriptor)
        return make<EffectDescriptor>(*this, iid, out);
    if (component == AAXCompID_AAXComponentDescriptor)
        return make<ComponentDescriptor>(*this, iid, out);
    if (component == AAXCompID_AAXPropertyMap)
        return make<PropertyMap>(*this, iid, out);
    return ACF_E_NOINTERFACE;
}

// One object serves as controller, transport and automation delegate, so a handle of any of these
// kinds can be built from any face of it.
AAX_Result Controller::QueryInterface(const acfUID& iid, void** out) {
    *out = nullptr;
    if (answers(iid, IID_IAAXControllerV1, static_cast<IACFControllerV1*>(this), out) ||
        answers(iid, IID_IAAXControllerV2, static_cast<IACFControllerV2*>(this), out) ||
        answers(iid, IID_IAAXControllerV3, static_cast<IACFControllerV3*>(this), out) ||
        answers(iid, IID_IAAXTransportV1, static_cast<IACFTransportV1*>(this), out) ||
        answers(iid, IID_IAAXTransportV2, static_cast<IACFTransportV2*>(this), out) ||
        answers(iid, IID_IAAXAutomationDelegateV1, static_cast<IACFAutomationDelegateV1*>(this), out))
        return AAX_SUCCESS;
    // The effect's own interface is passed on to the effect, which answers for itself. This path
    // bypasses answers(), so the withheld set has to be checked here, and it opens only once an
    // instance has set the pointer.
    if (iid == IID_IAAXEffectParametersV1 && effectParameters && !host().withheld.contains(iid))
        return effectParameters->QueryInterface(iid, out);
    return ACF_E_NOINTERFACE;
}

AAX_Result Controller::GetEffectID(AAX_IString* id) {
    id->Set("stand-in effect");
    return AAX_SUCCESS;
}
AAX_Result Controller::GetSampleRate(float* rate) {
    *rate = sampleRate;
    return AAX_SUCCESS;
}
AAX_Result Controller::GetInputStemFormat(std::uint32_t* format) {
    // Indexed by the channel count, so inputs must be 0, 1 or 2: nothing for 0, mono for 1, and
    // stereo as 0x00010002.
    static constexpr std::uint32_t formats[] = {0xFF9C0000, 0x00000001, 0x00010002};
    *format = formats[inputs];
    return AAX_SUCCESS;
}
AAX_Result Controller::GetOutputStemFormat(std::uint32_t* format) {
    // The same table and the same range as for the inputs.
    static constexpr std::uint32_t formats[] = {0xFF9C0000, 0x00000001, 0x00010002};
    *format = formats[outputs];
    return AAX_SUCCESS;
}
// Reports the value set last, or 0 before there was one: after 64 and then 128 it gives 128.
AAX_Result Controller::GetSignalLatency(std::int32_t* samples) {
    *samples = latencies.empty() ? 0 : latencies.back();
    return AAX_SUCCESS;
}
AAX_Result Controller::SetSignalLatency(std::int32_t samples) {
    // Every value is kept, not just the last, so a test can also see how often the latency was
    // set.
    latencies.push_back(samples);
    return AAX_SUCCESS;
}
AAX_Result Controller::GetHostName(AAX_IString* name) {
    name->Set("Stand-in");
    return AAX_SUCCESS;
}
AAX_Result Controller::GetPlugInTargetPlatform(std::int64_t* platform) {
    *platform = 1;
    return AAX_SUCCESS;
}
AAX_Result Controller::GetIsAudioSuite(AAX_CBoolean* isAudioSuite) {
    *isAudioSuite = 0;
    return AAX_SUCCESS;
}
AAX_Result Controller::GetCurrentTempo(double* bpm) {
    *bpm = tempo;
    return AAX_SUCCESS;
}
AAX_Result Controller::GetCurrentMeter(std::int32_t* numerator, std::int32_t* denominator) {
    *numerator = 4, *denominator = 4;
    return AAX_SUCCESS;
}
AAX_Result Controller::IsTransportPlaying(AAX_CBoolean* isPlaying) {
    *isPlaying = playing;
    return AAX_SUCCESS;
}
AAX_Result Controller::GetCurrentNativeSampleLocation(std::int64_t* sample) {
    *sample = samplePosition;
    return AAX_SUCCESS;
}
AAX_Result Controller::IsMetronomeEnabled(std::int32_t* isEnabled) {
    *isEnabled = 0;
    return AAX_SUCCESS;
}
// Registered ids are held until they are unregistered, so a test can check that an effect takes
// back all it registered.
AAX_Result Controller::RegisterParameter(AAX_CParamID id) {
    registered.insert(id);
    return AAX_SUCCESS;
}
AAX_Result Controller::UnregisterParameter(AAX_CParamID id) {
    registered.erase(id);
    return AAX_SUCCESS;
}
// Only writes the request down and does not send the value back to the effect. An id of gain with
// 0.5 becomes set gain 0.5000.
AAX_Result Controller::PostSetValueRequest(AAX_CParamID id, double normalized) {
    char text[64];
    // Longer text is cut to 63 characters, which leaves 52 for the id beside a value such as
    // 0.5000.
    std::snprintf(text, sizeof text, "set %s %.4f", id, normalized);
    // Guards the list that sets, touches and releases share, so that requests may come from
    // different threads.
    const std::scoped_lock lock(automationMutex);
    automation.push_back(text);
    return AAX_SUCCESS;
}
AAX_Result Controller::PostCurrentValue(AAX_CParamID, double) {
    return AAX_SUCCESS;
}
AAX_Result Controller::PostTouchRequest(AAX_CParamID id) {
    const std::scoped_lock lock(automationMutex);
    // Goes to the same list as the values, so the order of touch, set and release can be checked.
    automation.push_back("touch " + std::string(id));
    return AAX_SUCCESS;
}
AAX_Result Controller::PostReleaseRequest(AAX_CParamID id) {
    const std::scoped_lock lock(automationMutex);
    automation.push_back("release " + std::string(id));
    return AAX_SUCCESS;
}
AAX_Result Controller::GetTouchState(AAX_CParamID, AAX_CBoolean* touched) {
    *touched = 0;
    return AAX_SUCCESS;
}

AAX_Result ViewContainer::QueryInterface(const acfUID& iid, void** out) {
    *out = nullptr;
    return answers(iid, IID_IAAXViewContainerV1, static_cast<IACFViewContainerV1*>(this), out) ||
                   answers(iid, IID_IAAXViewContainerV2, static_cast<IACFViewContainerV2*>(this), out)
               ? AAX_SUCCESS
               : ACF_E_NOINTERFACE;
}
AAX_Result ViewContainer::GetModifiers(std::uint32_t* modifiers) {
    *modifiers = 0;
    return AAX_SUCCESS;
}
AAX_Result ViewContainer::SetViewSize(AAX_Point& size) {
    // Each size asked for is kept in order, and the view is taken to accept all of them.
    sizesAsked.push_back(size);
    return AAX_SUCCESS;
}
AAX_Result ViewContainer::HandleMultipleParametersMouseDown(const AAX_CParamID*, std::uint32_t,
                                                            std::uint32_t) {
    return reached("HandleMultipleParametersMouseDown");
}

// Brings an effect up as a host would, ready to render when the constructor returns.
Instance::Instance(Host& host, AAX_CreateObjectProc createEffect, AAX_CProcessProc renderProc, int inputs,
                   int outputs, float sampleRate)
    : controller_(new Controller(host)), effect_(createEffect(), IID_IAAXEffectParametersV3),
      render_(renderProc) {
    // The controller is filled in before Initialize, during which the effect may already ask it
    // for formats, the sample rate or its own interface.
    controller_->inputs = inputs;
    controller_->outputs = outputs;
    controller_->sampleRate = sampleRate;
    controller_->effectParameters = effect_.get();
    effect_->Initialize(static_cast<IACFControllerV1*>(controller_));
    // Lets the effect fill field 7 of its context. The same storage is passed as the client in
    // every block, so this has to happen before the first render.
    effect_->ResetFieldData(7, &clientField_, sizeof clientField_);
}

Instance::~Instance() {
    // The effect is taken down while its controller still exists, as it may call it meanwhile.
    effect_->Uninitialize();
    // Dropped by hand, since members are destroyed only after this body and the controller would
    // otherwise be released first.
    effect_.reset();
    controller_->Release();
}

// Renders one block of the given channels in place of a whole buffer. Each channel must hold at
// least start plus frames samples.
void Instance::renderBlock(std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                           int start, int frames) {
    std::vector<float*> in, out;
    // The pointers are moved on to the block's first frame, so the render procedure sees every
    // block as starting at 0.
    for (auto& channel : inputs)
        in.push_back(channel.data() + start);
    for (auto& channel : outputs)
        out.push_back(channel.data() + start);
    // The record holds addresses, not values, so the length needs a variable that lives until the
    // call returns.
    std::int32_t length = frames;
    AAX_SZArvoRenderInfo record{};
    record.inputs = in.data();
    record.outputs = out.data();
    record.bufferLength = &length;
    record.client = &clientField_;
    AAX_SZArvoRenderInfo* const records[] = {&record};
    // The procedure takes a range of records, from the first to one past the last; here it holds a
    // single one.
    render_(records, records + 1);
}

// Takes the inputs by value, so the caller's samples stay as they were even if the effect writes
// into its input.
std::vector<std::vector<float>> Instance::render(std::vector<std::vector<float>> inputs, int blockFrames) {
    // The first channel sets the length for all, so at least one input channel is needed, even for
    // an effect that takes no input, and the others must be as long.
    const int frames = int(inputs.front().size());
    std::vector<std::vector<float>> outputs(controller_->outputs, std::vector<float>(frames));
    // The last block takes what is left: 1000 frames in blocks of 256 run as 256, 256, 256 and
    // 232. The block size has to be positive, or the loop would not advance.
    for (int start = 0; start < frames; start += blockFrames)
        renderBlock(inputs, outputs, start, std::min(blockFrames, frames - start));
    return outputs;
}

} // namespace standin
