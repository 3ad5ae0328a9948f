// The handles on the objects that registration fills, and on the host's services.

#include "zarvo/aax/wrappers.h"
#include "zarvo/aax/forwarding.h"

#include <algorithm>
#include <iterator>

namespace zarvo::aax {
namespace {

using wrapping::forward, wrapping::missing, wrapping::unimplemented;

/// Asks the host's component factory for a new object of `component`.
template <class Interface>
HostRef<Interface> createFromFactory(IACFUnknown* host, const acfUID& component, const acfUID& iid) {
    // The host object need not offer a factory; the handle is then empty and the test below stops
    // before the call. `Interface` must be the type that `iid` names, since `adopt` receives a
    // bare void pointer and the compiler cannot relate the two.
    const auto factory = HostRef<IACFComponentFactory>::query(host, IID_IACFComponentFactory);
    void* out = nullptr;
    // Three failures end in the same empty handle: no factory, an error code, or success with a
    // null object. `adopt` takes over the reference that the factory handed out.
    if (factory && factory->CreateInstance(component, nullptr, iid, &out) == AAX_SUCCESS && out)
        return HostRef<Interface>::adopt(out);
    return {};
}

/// A new property map made by the host, kept alive by its owner's list; null when the host makes none.
AAX_VPropertyMap* keepNewPropertyMap(IACFUnknown* host, std::vector<Owned<AAX_VPropertyMap>>& maps) {
    // The caller gets a bare pointer while the list keeps the ownership. The map itself is
    // allocated apart from the vector, so pointers given out earlier stay valid when the vector
    // grows.
    Owned<AAX_VPropertyMap> map = AAX_VPropertyMap::Create(host);
    if (!map)
        return nullptr;
    maps.push_back(std::move(map));
    return maps.back().get();
}

} // namespace

// Each version is created by a factory call of its own, not queried from the first, so the handles
// can be two separate host objects and one can be present without the other.
AAX_VHostServices::AAX_VHostServices(IACFUnknown* host)
    : v1_(createFromFactory<IACFHostServicesV1>(host, AAXCompID_HostServices, IID_IAAXHostServicesV1)),
      v2_(createFromFactory<IACFHostServicesV2>(host, AAXCompID_HostServices, IID_IAAXHostServicesV2)) {}

AAX_Result AAX_VHostServices::Assert(const char* file, std::int32_t line, const char* note) {
    // The second argument is the answer for an empty handle. Version 1 operations give `missing`,
    // because without that handle there is no object to talk to.
    return forward(v1_, missing, [&](auto& host) { return host.Assert(file, line, note); });
}

AAX_Result AAX_VHostServices::Trace(std::int32_t priority, const char* message) {
    return forward(v1_, missing, [&](auto& host) { return host.Trace(priority, message); });
}

AAX_Result AAX_VHostServices::StackTrace(std::int32_t tracePriority, std::int32_t stackPriority,
                                         const char* message) {
    // Operations of later versions answer `unimplemented` instead. Only this handle is looked at,
    // so the answer is the same when version 1 is absent too.
    return forward(v2_, unimplemented,
                   [&](auto& host) { return host.StackTrace(tracePriority, stackPriority, message); });
}

Owned<AAX_VPropertyMap> AAX_VPropertyMap::Create(IACFUnknown* host) {
    auto v1 = createFromFactory<IACFPropertyMapV1>(host, AAXCompID_AAXPropertyMap, IID_IAAXPropertyMapV1);
    if (!v1)
        return nullptr;
    return mallocNew<AAX_VPropertyMap>(std::move(v1));
}

// Versions 2 and 3 are queried from the version 1 object, so the handles refer to one map. The
// queries read the member `v1_` because the move has emptied the parameter. This needs `v1_` to be
// declared first in the class, as members are initialised in declaration order.
AAX_VPropertyMap::AAX_VPropertyMap(HostRef<IACFPropertyMapV1> v1)
    : v1_(std::move(v1)), v2_(HostRef<IACFPropertyMapV2>::query(v1_.get(), IID_IAAXPropertyMapV2)),
      v3_(HostRef<IACFPropertyMapV3>::query(v1_.get(), IID_IAAXPropertyMapV3)) {}

AAX_Result AAX_VPropertyMap::AddProperty(AAX_CTypeID id, std::int32_t value) {
    return forward(v1_, missing, [&](auto& map) { return map.AddProperty(id, value); });
}

bool AAX_VPropertyMap::GetProperty(AAX_CTypeID id, std::int32_t* value) const {
    return v1_ && v1_->GetProperty(id, value);
}

AAX_Result AAX_VPropertyMap::RemoveProperty(AAX_CTypeID id) {
    return forward(v1_, missing, [&](auto& map) { return map.RemoveProperty(id); });
}

// Without version 3, ids in the local range are kept in this wrapper, for AddProcessProc to read
// back, and others are refused. Only the address is stored, so what it points at has to live until
// the registration is made.
AAX_Result AAX_VPropertyMap::AddPointerProperty(AAX_CTypeID id, const void* value) {
    if (v3_)
        return v3_->AddPointerProperty(id, value);
    // Has to come before the subtraction: ids are unsigned, and one below the range would wrap to
    // a huge index.
    if (id < firstLocalPointer || id > lastLocalPointer)
        return unimplemented;
    localPointers_[id - firstLocalPointer] = value;
    return AAX_SUCCESS;
}

AAX_Result AAX_VPropertyMap::AddPointerProperty(AAX_CTypeID id, const char* value) {
    if (v3_)
        return v3_->AddPointerProperty(id, value);
    // The cast picks the void overload; without it this function would call itself without end.
    return AddPointerProperty(id, static_cast<const void*>(value));
}

AAX_Result AAX_VPropertyMap::AddPropertyWithIDArray(AAX_CTypeID id, const void* ids, std::uint32_t count) {
    return forward(v2_, unimplemented, [&](auto& map) { return map.AddPropertyWithIDArray(id, ids, count); });
}

bool AAX_VPropertyMap::GetPropertyWithIDArray(AAX_CTypeID id, const void** ids, std::uint32_t* count) const {
    return v2_ && v2_->GetPropertyWithIDArray(id, ids, count);
}

bool AAX_VPropertyMap::GetPointerProperty(AAX_CTypeID id, const void** value) const {
    if (v3_)
        return v3_->GetPointerProperty(id, value);
    // A null entry counts as not set, so storing null locally removes the property. `value` is
    // then left as it was, which AddProcessProc relies on for entries that it has preset to null.
    if (id < firstLocalPointer || id > lastLocalPointer || !localPointers_[id - firstLocalPointer])
        return false;
    *value = localPointers_[id - firstLocalPointer];
    return true;
}

// Gives the newest version present. The pointer is lent, so it holds only as long as this map
// does.
IACFUnknown* AAX_VPropertyMap::GetIUnknown() const {
    if (v3_)
        return v3_.get();
    if (v2_)
        return v2_.get();
    return v1_.get();
}

// The host is kept because NewPropertyMap goes back to its factory later. The constructor does not
// report that the host made no descriptor; that shows afterwards, as `missing` from the
// operations.
AAX_VComponentDescriptor::AAX_VComponentDescriptor(IACFUnknown* host)
    : host_(HostRef<IACFUnknown>::query(host, IID_IACFUnknown)),
      v1_(createFromFactory<IACFComponentDescriptorV1>(host, AAXCompID_AAXComponentDescriptor,
                                                       IID_IAAXComponentDescriptorV1)),
      v2_(HostRef<IACFComponentDescriptorV2>::query(v1_.get(), IID_IAAXComponentDescriptorV2)),
      v3_(HostRef<IACFComponentDescriptorV3>::query(v1_.get(), IID_IAAXComponentDescriptorV3)) {}

AAX_Result AAX_VComponentDescriptor::Clear() {
    return forward(v1_, missing, [&](auto& host) { return host.Clear(); });
}

AAX_Result AAX_VComponentDescriptor::AddSampleRate(AAX_CFieldIndex field) {
    return forward(v1_, missing, [&](auto& host) { return host.AddSampleRate(field); });
}

AAX_Result AAX_VComponentDescriptor::AddClock(AAX_CFieldIndex field) {
    return forward(v1_, missing, [&](auto& host) { return host.AddClock(field); });
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn(AAX_CFieldIndex field) {
    return forward(v1_, missing, [&](auto& host) { return host.AddSideChainIn(field); });
}

AAX_Result AAX_VComponentDescriptor::AddAudioIn(AAX_CFieldIndex field) {
    return forward(v1_, missing, [&](auto& host) { return host.AddAudioIn(field); });
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut(AAX_CFieldIndex field) {
    return forward(v1_, missing, [&](auto& host) { return host.AddAudioOut(field); });
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field) {
    return forward(v1_, missing, [&](auto& host) { return host.AddAudioBufferLength(field); });
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, std::int32_t bytes,
                                                    std::uint32_t options) {
    return forward(v1_, missing, [&](auto& host) { return host.AddPrivateData(field, bytes, options); });
}

AAX_Result AAX_VComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, std::int32_t nodeType,
                                                 const char* name, std::uint32_t channelMask) {
    return forward(v1_, missing,
                   [&](auto& host) { return host.AddMIDINode(field, nodeType, name, channelMask); });
}

AAX_Result AAX_VComponentDescriptor::AddTemporaryData(AAX_CFieldIndex field, std::uint32_t bytesPerFrame) {
    // On a host without version 2 the field is not declared at all, so heed the result before
    // relying on its index.
    return forward(v2_, unimplemented,
                   [&](auto& host) { return host.AddTemporaryData(field, bytesPerFrame); });
}

AAX_Result AAX_VComponentDescriptor::AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIDs,
                                               std::uint32_t count) {
    return forward(v1_, missing, [&](auto& host) { return host.AddMeters(field, meterIDs, count); });
}

AAX_Result AAX_VComponentDescriptor::AddDataInPort(AAX_CFieldIndex field, std::uint32_t packetSize,
                                                   std::int32_t type) {
    return forward(v1_, missing, [&](auto& host) { return host.AddDataInPort(field, packetSize, type); });
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem(AAX_CFieldIndex field, std::int32_t stemFormat,
                                                      const char* name) {
    return forward(v1_, missing, [&](auto& host) { return host.AddAuxOutputStem(field, stemFormat, name); });
}

AAX_Result AAX_VComponentDescriptor::AddDmaInstance(AAX_CFieldIndex field, std::int32_t mode) {
    return forward(v1_, missing, [&](auto& host) { return host.AddDmaInstance(field, mode); });
}

AAX_Result AAX_VComponentDescriptor::AddReservedField(AAX_CFieldIndex field, std::uint32_t fieldType) {
    return forward(v1_, missing, [&](auto& host) { return host.AddReservedField(field, fieldType); });
}

// Copies in two passes, because integers and pointers are read by different operations. Properties
// held as id arrays are not carried over, and copied names share the source's text.
AAX_VPropertyMap* AAX_VComponentDescriptor::DuplicatePropertyMap(const AAX_VPropertyMap& source) {
    AAX_VPropertyMap* copy = copyProperties(source, [](AAX_CTypeID) { return true; });
    for (AAX_CTypeID id = nativeRenderProc; copy && id <= tiBackgroundName; ++id)
        if (const void* pointer = nullptr; source.GetPointerProperty(id, &pointer))
            copy->AddPointerProperty(id, pointer);
    return copy;
}

AAX_VPropertyMap* AAX_VComponentDescriptor::NewPropertyMap() {
    return keepNewPropertyMap(host_.get(), propertyMaps_);
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc process,
                                                           AAX_VPropertyMap* properties,
                                                           AAX_CInstanceInitProc init,
                                                           AAX_CBackgroundProc background,
                                                           AAX_CTypeID* processID) {
    // The host knows its own map, not this wrapper, so the wrapped object is passed. Absent
    // properties go on as null.
    IACFUnknown* map = properties ? properties->GetIUnknown() : nullptr;
    return forward(v1_, missing, [&](auto& host) {
        return host.AddProcessProc_Native(process, map, init, background, processID);
    });
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc_TI(const char* dllName, const char* processName,
                                                       AAX_VPropertyMap* properties, const char* initName,
                                                       const char* backgroundName, AAX_CTypeID* processID) {
    IACFUnknown* map = properties ? properties->GetIUnknown() : nullptr;
    return forward(v1_, missing, [&](auto& host) {
        return host.AddProcessProc_TI(dllName, processName, map, initName, backgroundName, processID);
    });
}

AAX_Result AAX_VComponentDescriptor::AddProcessProc(AAX_VPropertyMap* properties, AAX_CTypeID* processIDs,
                                                    std::int32_t count) {
    // A version 3 host takes the map whole in one call. The rest of this function gets there with
    // version 1 calls: at most one native and one TI registration, each with a property map of its
    // own.
    if (v3_)
        return v3_->AddProcessProc(properties ? properties->GetIUnknown() : nullptr, processIDs, count);
    if (!v1_ || !properties)
        return missing;

    constexpr AAX_CTypeID nativeID = 13, audioSuiteID = 14, tiID = 15;
    std::int32_t native = 0, audioSuite = 0, ti = 0;
    // Presence is kept apart from the value, so an id set to 0 still counts as given.
    const bool hasNative = properties->GetProperty(nativeID, &native);
    const bool hasAudioSuite = properties->GetProperty(audioSuiteID, &audioSuite);
    const bool hasTI = properties->GetProperty(tiID, &ti);
    // Seven entries, from 42 - 36 + 1, all null at first; a local lookup that finds nothing leaves
    // its null in place. The text for tiDLLName, id 39, is entry 3.
    const void* pointers[tiBackgroundName - nativeRenderProc + 1] = {};
    for (AAX_CTypeID id = nativeRenderProc; id <= tiBackgroundName; ++id)
        properties->GetPointerProperty(id, &pointers[id - nativeRenderProc]);
    const auto pointer = [&](AAX_ProcessPointerProperty id) { return pointers[id - nativeRenderProc]; };
    const auto name = [&](AAX_ProcessPointerProperty id) { return static_cast<const char*>(pointer(id)); };

    // Results are gathered with a bitwise or, so only zero or non-zero is meaningful at the end.
    // Two failures can blend into a third code: -20004 and -20009 give -20001.
    AAX_Result result = AAX_SUCCESS;
    std::int32_t registered = 0;
    // Ids are written in order of registration without gaps, so when only the TI part runs, its id
    // lands in entry 0. Ids beyond `count` are dropped, and a null array is accepted.
    const auto collect = [&](AAX_CTypeID id) {
        if (processIDs && registered < count)
            processIDs[registered] = id;
        ++registered;
    };
    // One native registration serves both ids, and either is enough to need it. If neither this
    // part nor the TI part applies, the function returns success with nothing registered.
    if ((hasNative || hasAudioSuite) && pointer(nativeRenderProc)) {
        AAX_VPropertyMap* map = copyForOneProcedure(*properties);
        if (!map)
            return missing;
        if (hasNative)
            result |= map->AddProperty(nativeID, native);
        if (hasAudioSuite)
            result |= map->AddProperty(audioSuiteID, audioSuite);
        AAX_CTypeID id = 0;
        // The map gives const void pointers and reinterpret_cast may not drop const, hence the
        // const_cast inside. The init and background procedures are optional and are null when
        // unset.
        result |= v1_->AddProcessProc_Native(
            reinterpret_cast<AAX_CProcessProc>(const_cast<void*>(pointer(nativeRenderProc))),
            map->GetIUnknown(),
            reinterpret_cast<AAX_CInstanceInitProc>(const_cast<void*>(pointer(nativeInitProc))),
            reinterpret_cast<AAX_CBackgroundProc>(const_cast<void*>(pointer(nativeBackgroundProc))), &id);
        collect(id);
    }
    if (hasTI && name(tiDLLName) && name(tiRenderName)) {
        AAX_VPropertyMap* map = copyForOneProcedure(*properties);
        // A return here leaves the native registration made above in place, with its id already
        // written.
        if (!map)
            return missing;
        result |= map->AddProperty(tiID, ti);
        AAX_CTypeID id = 0;
        result |= v1_->AddProcessProc_TI(name(tiDLLName), name(tiRenderName), map->GetIUnknown(),
                                         name(tiInitName), name(tiBackgroundName), &id);
        collect(id);
    }
    return result;
}

// Pointer properties are not copied, since the version 1 calls take them as arguments. Of the
// integers, 13, 14, 15 and 54 stay out: a source with 13, 15, 20 and 54 gives a copy with 20
// alone, to which the caller adds the ids of its own procedure.
AAX_VPropertyMap* AAX_VComponentDescriptor::copyForOneProcedure(const AAX_VPropertyMap& properties) {
    constexpr AAX_CTypeID dropped = 54, pluginIDs[] = {13, 14, 15};
    return copyProperties(properties, [&](AAX_CTypeID id) {
        return id != dropped && std::ranges::find(pluginIDs, id) == std::end(pluginIDs);
    });
}

// A map offers no way to list its contents, so each id of the range is tried in turn. The filter
// is asked first, which spares the host a lookup for ids that are dropped.
template <class Keep>
AAX_VPropertyMap* AAX_VComponentDescriptor::copyProperties(const AAX_VPropertyMap& source, Keep keep) {
    // Every property that a process procedure's registration knows lies in this range.
    constexpr AAX_CTypeID first = 10, last = 401;
    AAX_VPropertyMap* copy = NewPropertyMap();
    if (!copy)
        return nullptr;
    // Both ends are included, 392 ids in all. An id without a value is skipped, not copied as 0.
    for (AAX_CTypeID id = first; id <= last; ++id) {
        std::int32_t value = 0;
        if (keep(id) && source.GetProperty(id, &value))
            copy->AddProperty(id, value);
    }
    return copy;
}

AAX_VEffectDescriptor::AAX_VEffectDescriptor(IACFUnknown* host)
    : host_(HostRef<IACFUnknown>::query(host, IID_IACFUnknown)),
      v1_(createFromFactory<IACFEffectDescriptorV1>(host, AAXCompID_AAXEffectDescriptor,
                                                    IID_IAAXEffectDescriptorV1)),
      v2_(HostRef<IACFEffectDescriptorV2>::query(v1_.get(), IID_IAAXEffectDescriptorV2)) {}

// The caller gets a wrapper even when the host made no component behind it; AddComponent then
// answers `missing`. This descriptor owns the wrapper, and further calls do not move it.
AAX_VComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor() {
    components_.push_back(mallocNew<AAX_VComponentDescriptor>(host_.get()));
    return components_.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_VComponentDescriptor* component) {
    // A component without a host object is refused before the call, unlike absent properties in
    // SetProperties, which are passed on as null.
    IACFUnknown* host = component ? component->GetIUnknown() : nullptr;
    if (!host)
        return missing;
    return forward(v1_, missing, [&](auto& descriptor) { return descriptor.AddComponent(host); });
}

AAX_Result AAX_VEffectDescriptor::AddName(const char* name) {
    return forward(v1_, missing, [&](auto& descriptor) { return descriptor.AddName(name); });
}

AAX_Result AAX_VEffectDescriptor::AddCategory(std::uint32_t categoryBits) {
    return forward(v1_, missing, [&](auto& descriptor) { return descriptor.AddCategory(categoryBits); });
}

AAX_Result AAX_VEffectDescriptor::AddProcPtr(void* proc, AAX_CTypeID procID) {
    return forward(v1_, missing, [&](auto& descriptor) { return descriptor.AddProcPtr(proc, procID); });
}

AAX_Result AAX_VEffectDescriptor::AddCategoryBypassParameter(std::uint32_t categoryBits, AAX_CParamID id) {
    return forward(v1_, missing,
                   [&](auto& descriptor) { return descriptor.AddCategoryBypassParameter(categoryBits, id); });
}

AAX_Result AAX_VEffectDescriptor::SetProperties(AAX_VPropertyMap* properties) {
    IACFUnknown* map = properties ? properties->GetIUnknown() : nullptr;
    return forward(v1_, missing, [&](auto& descriptor) { return descriptor.SetProperties(map); });
}

AAX_Result AAX_VEffectDescriptor::AddResourceInfo(AAX_CTypeID type, const char* info) {
    return forward(v1_, missing, [&](auto& descriptor) { return descriptor.AddResourceInfo(type, info); });
}

AAX_Result AAX_VEffectDescriptor::AddControlMIDINode(AAX_CTypeID id, std::int32_t nodeType, const char* name,
                                                     std::uint32_t channelMask) {
    return forward(v2_, unimplemented, [&](auto& descriptor) {
        return descriptor.AddControlMIDINode(id, nodeType, name, channelMask);
    });
}

AAX_Result AAX_VEffectDescriptor::AddMeterDescription(AAX_CTypeID id, const char* name,
                                                      AAX_VPropertyMap* properties) {
    IACFUnknown* map = properties ? properties->GetIUnknown() : nullptr;
    return forward(v1_, missing,
                   [&](auto& descriptor) { return descriptor.AddMeterDescription(id, name, map); });
}

// Each descriptor keeps its own list, so a map lasts only as long as the descriptor that made it.
AAX_VPropertyMap* AAX_VEffectDescriptor::NewPropertyMap() {
    return keepNewPropertyMap(host_.get(), propertyMaps_);
}

// The start of the chain: `host_` is passed to each effect descriptor, which passes its own to its
// components, and each of them asks it for a factory when a new object is needed.
AAX_VCollection::AAX_VCollection(IACFUnknown* host)
    : host_(HostRef<IACFUnknown>::query(host, IID_IACFUnknown)),
      v1_(createFromFactory<IACFCollectionV1>(host, AAXCompID_AAXCollection, IID_IAAXCollectionV1)) {}

// Creating a descriptor does not put it into the collection; that takes AddEffect, after which the
// collection still owns the wrapper.
AAX_VEffectDescriptor* AAX_VCollection::NewDescriptor() {
    descriptors_.push_back(mallocNew<AAX_VEffectDescriptor>(host_.get()));
    return descriptors_.back().get();
}

AAX_Result AAX_VCollection::AddEffect(const char* effectID, AAX_VEffectDescriptor* descriptor) {
    // The host's descriptor is passed on, not the wrapper, and no link between the wrapper and
    // `effectID` is kept here.
    IACFUnknown* host = descriptor ? descriptor->GetIUnknown() : nullptr;
    if (!host)
        return missing;
    return forward(v1_, missing, [&](auto& collection) { return collection.AddEffect(effectID, host); });
}

AAX_Result AAX_VCollection::SetManufacturerName(const char* name) {
    return forward(v1_, missing, [&](auto& collection) { return collection.SetManufacturerName(name); });
}

AAX_Result AAX_VCollection::AddPackageName(const char* name) {
    return forward(v1_, missing, [&](auto& collection) { return collection.AddPackageName(name); });
}

AAX_Result AAX_VCollection::SetPackageVersion(std::uint32_t version) {
    return forward(v1_, missing, [&](auto& collection) { return collection.SetPackageVersion(version); });
}

AAX_Result AAX_VCollection::SetProperties(AAX_VPropertyMap* properties) {
    IACFUnknown* map = properties ? properties->GetIUnknown() : nullptr;
    return forward(v1_, missing, [&](auto& collection) { return collection.SetProperties(map); });
}

// The map is lent and stays owned by the collection, so the caller must not free it. Null means
// that the host made none.
AAX_VPropertyMap* AAX_VCollection::NewPropertyMap() {
    return keepNewPropertyMap(host_.get(), propertyMaps_);
}

} // namespace zarvo::aax
