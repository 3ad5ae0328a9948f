/*
 * Builds the module's class factory and answers the host's queries from it. The first
 * `getPluginFactory` call creates a client just to read its description, and registers one class
 * with the function that makes instances. Later calls share that factory for as long as it lives.
 * Entries hold the 8-bit and the UTF-16 description side by side, so a query only has to copy, and
 * `createInstance` runs the function stored in the entry.
 */
#include "zarvo/vst3/factory.h"

#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/string.h"
#include "zarvo/vst3/abi/text.h"
#include "zarvo/vst3/client.h"
#include "zarvo/vst3/description.h"

namespace zarvo::vst3 {
namespace {

// Not a reference of its own: the first caller gets the one from creation, and the destructor
// clears this pointer.
constinit CPluginFactory* gPluginFactory = nullptr;

FUnknown* createVST3Client(void* createClient) {
    const FPControl fpControl;
    // The context is the `ClientFactory` that `getPluginFactory` cast to a pointer, so it must be
    // cast back to that same type. Going through `IAudioProcessor` picks one of the several
    // `FUnknown` bases.
    IAudioProcessor* instance =
        makeObject<VST3Client>(reinterpret_cast<ClientFactory>(createClient)()).release();
    return instance;
}

/// The fields that `PClassInfo` and `PClassInfo2` share; the others are zero.
template <class To, class From>
To withBasicsOf(const From& from) {
    To to{};
    to.cid = from.cid;
    to.cardinality = from.cardinality;
    copyText(to.category, from.category);
    copyText(to.name, from.name);
    return to;
}

// The two category fields stay 8-bit in the wide record too; the other texts are widened.
PClassInfoW fromAscii(const PClassInfo2& info) {
    PClassInfoW wide{};
    wide.cid = info.cid;
    wide.cardinality = info.cardinality;
    wide.classFlags = info.classFlags;
    copyText(wide.category, info.category);
    copyText(wide.subCategories, info.subCategories);
    widen(wide.name, info.name);
    widen(wide.vendor, info.vendor);
    widen(wide.version, info.version);
    widen(wide.sdkVersion, info.sdkVersion);
    return wide;
}

} // namespace

IPluginFactory3* getPluginFactory(ClientFactory createClient) {
    const FPControl fpControl;
    // The caller gets a reference of its own, which it has to release.
    if (gPluginFactory)
        return share(gPluginFactory).release();

    // Needed only for its `PluginInfo`; it is destroyed when this function returns.
    const Owned<Client> specimen = createClient();
    gPluginFactory = makeObject<CPluginFactory>(describeVendor(specimen->pluginInfo())).release();
    gPluginFactory->registerClass(describeClass(specimen->pluginInfo()), createVST3Client,
                                  reinterpret_cast<void*>(createClient));
    return gPluginFactory;
}

CPluginFactory::~CPluginFactory() {
    // Lets a later `getPluginFactory` build a new factory rather than share a dead one. The
    // comparison keeps another factory's destruction from clearing the pointer.
    if (gPluginFactory == this)
        gPluginFactory = nullptr;
}

bool CPluginFactory::registerClass(const PClassInfo& info, CreateFunction create, void* context) {
    return registerClass(withBasicsOf<PClassInfo2>(info), create, context);
}

bool CPluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context) {
    return add({info, fromAscii(info), create, context, false});
}

bool CPluginFactory::registerClass(const PClassInfoW& info, CreateFunction create, void* context) {
    // The 8-bit record stays empty and the entry is marked as Unicode, which makes the two 8-bit
    // queries report failure for it.
    return add({{}, info, create, context, true});
}

bool CPluginFactory::add(const FactoryClassEntry& entry) {
    // Refusing an entry without a function lets `createInstance` call it untested.
    if (entry.create)
        classes_.pushBack(entry);
    return entry.create != nullptr;
}

tresult CPluginFactory::getFactoryInfo(PFactoryInfo* info) {
    if (info)
        *info = info_;
    return kResultOk;
}

tresult CPluginFactory::getClassInfo(int32 index, PClassInfo* info) {
    if (!info || !hasClass(index))
        return kInvalidArgument;
    *info = withBasicsOf<PClassInfo>(classes_[index].info);
    return toResult(!classes_[index].isUnicode);
}

tresult CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info) {
    if (!info || !hasClass(index))
        return kInvalidArgument;
    *info = classes_[index].info;
    return toResult(!classes_[index].isUnicode);
}

tresult CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info) {
    if (!info || !hasClass(index))
        return kInvalidArgument;
    *info = classes_[index].wideInfo;
    return kResultOk;
}

tresult CPluginFactory::createInstance(const TUID& cid, const TUID& wanted, void** object) {
    // Searches the wide records because they are filled for each entry, while the 8-bit one is
    // blank for a Unicode class.
    const auto entry =
        std::ranges::find_if(classes_, [&](const auto& each) { return each.wideInfo.cid == cid; });
    const Ref<FUnknown> instance(entry != classes_.end() ? entry->create(entry->context) : nullptr);
    // On success `queryInterface` has taken a reference for the caller, which keeps the object
    // alive after `instance` goes. An unknown class or an unsupported interface ends below with a
    // null result.
    if (instance && instance->queryInterface(wanted, object) == kResultOk)
        return kResultOk;
    *object = nullptr;
    return kNoInterface;
}

} // namespace zarvo::vst3
