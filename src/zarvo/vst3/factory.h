#pragma once

#include "zarvo/client/client.h"
#include "zarvo/vst3/abi/factory.h"
#include "zarvo/vst3/abi/object.h"

namespace zarvo::vst3 {

/// What a library's `GetPluginFactory` answers: one reference to the factory of the product that
/// `createClient` makes. The factory is built on demand and lives while references remain. Loading thread.
IPluginFactory3* getPluginFactory(ClientFactory createClient);

/// Describes classes to the host and makes their instances, which live independently of it.
class CPluginFactory final : public Object<IPluginFactory3> {
public:
    /// Answers an object with one reference, or null.
    using CreateFunction = FUnknown* (*)(void* context);

    explicit CPluginFactory(const PFactoryInfo& info) : info_(info) {}
    ~CPluginFactory() override;

    /// Before the host sees the factory. False without a create function.
    bool registerClass(const PClassInfo& info, CreateFunction create, void* context = nullptr);
    bool registerClass(const PClassInfo2& info, CreateFunction create, void* context = nullptr);
    /// Such a class is described by `getClassInfoUnicode` alone.
    bool registerClass(const PClassInfoW& info, CreateFunction create, void* context = nullptr);

    tresult getFactoryInfo(PFactoryInfo* info) override;
    int32 countClasses() override { return int32(classes_.size()); }
    tresult getClassInfo(int32 index, PClassInfo* info) override;
    tresult getClassInfo2(int32 index, PClassInfo2* info) override;
    tresult getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    tresult createInstance(const TUID& cid, const TUID& wanted, void** object) override;
    tresult setHostContext(FUnknown*) override { return kNotImplemented; }

private:
    struct FactoryClassEntry {
        PClassInfo2 info;
        PClassInfoW wideInfo;
        CreateFunction create;
        void* context;
        bool isUnicode;
    };

    bool add(const FactoryClassEntry& entry);
    bool hasClass(int32 index) { return index >= 0 && index < countClasses(); }

    PFactoryInfo info_;
    Vec<FactoryClassEntry> classes_;
};

} // namespace zarvo::vst3
