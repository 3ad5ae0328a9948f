/*
 * Declares the factory that a host asks for the classes in a library and for instances of them.
 * The host counts the classes, reads each one's description by index, and passes the `cid` found
 * there to `createInstance`. Later factories extend earlier ones.
 */
#pragma once

// What a library tells the host about itself before any instance exists.

#include "zarvo/vst3/abi/base.h"

namespace zarvo::vst3 {

constexpr int32 kUnicode = 16;
constexpr int32 kManyInstances = 0x7FFFFFFF;
constexpr uint32 kSimpleModeSupported = 2;

struct PFactoryInfo {
    char vendor[64];
    char url[256];
    char email[128];
    int32 flags;
};

struct PClassInfo {
    TUID cid;
    int32 cardinality;
    char category[32];
    char name[64];
};

template <class Char>
struct ExtendedClassInfo {
    TUID cid;
    int32 cardinality;
    char category[32];
    Char name[64];
    uint32 classFlags;
    char subCategories[128];
    Char vendor[64];
    Char version[64];
    Char sdkVersion[64];
};
using PClassInfo2 = ExtendedClassInfo<char>;
using PClassInfoW = ExtendedClassInfo<char16_t>;
// Only the four `Char` arrays differ. Their 256 elements take one byte more each in UTF-16, and
// 440 + 256 = 696.
static_assert(sizeof(PClassInfo2) == 440 && sizeof(PClassInfoW) == 696);

struct IPluginFactory : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

    virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 countClasses() = 0;
    virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
    virtual tresult createInstance(const TUID& cid, const TUID& wanted, void** object) = 0;
};

// New functions follow the inherited ones, so a host that knows only `IPluginFactory` finds its
// functions in their old places.
struct IPluginFactory2 : IPluginFactory {
    using Base = IPluginFactory;
    static constexpr TUID iid = interfaceID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

    virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;
};

struct IPluginFactory3 : IPluginFactory2 {
    using Base = IPluginFactory2;
    static constexpr TUID iid = interfaceID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

    virtual tresult getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    // `context` is the host's own object, which can be queried for interfaces such as
    // `IHostApplication`.
    virtual tresult setHostContext(FUnknown* context) = 0;
};

} // namespace zarvo::vst3
