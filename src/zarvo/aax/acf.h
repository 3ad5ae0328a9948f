#pragma once

// The plug-in's side of the host's object protocol: reference counts, interface lookup, and the count of
// live objects that tells the host whether it may unload the library.

#include "zarvo/aax/sdk.h"
#include "zarvo/core/memory.h"

#include <atomic>

namespace zarvo::aax {

/// Objects that the host holds and that are not yet destroyed. Any thread.
std::uint32_t activeObjects();

class CACFUnknown;

/// The object's own `IUnknown`, to which the host-facing interfaces forward.
class PrivateUnknown final : public IACFUnknown {
public:
    explicit PrivateUnknown(CACFUnknown& owner) : owner_(owner) {}

    AAX_Result QueryInterface(const acfUID& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

private:
    CACFUnknown& owner_;
};

/// The base of every object that the host holds. It is born with no reference; the host takes the first,
/// and the last `Release` destroys it. References may be taken and dropped from any thread.
class CACFUnknown {
public:
    CACFUnknown(const CACFUnknown&) = delete;
    CACFUnknown& operator=(const CACFUnknown&) = delete;
    virtual ~CACFUnknown();

    virtual AAX_Result InitializeInstance(IACFUnknown* /*outer*/) { return AAX_SUCCESS; }
    virtual void FinalRelease() {}
    /// Runs the destructors and frees the memory.
    virtual void ReclaimMemory();
    /// Derived classes answer their own interfaces and hand the rest to this.
    virtual AAX_Result InternalQueryInterface(const acfUID& iid, void** out);
    virtual std::uint32_t InternalAddRef();
    virtual std::uint32_t InternalRelease();

protected:
    CACFUnknown();

    /// For the host-facing interfaces' first three operations.
    IACFUnknown& outerUnknown() const { return *outerUnknown_; }

    /// Hands out `face` with a reference taken.
    AAX_Result answer(IACFUnknown* face, void** out);

private:
    std::atomic<std::uint32_t> refCount_{0};
    IACFUnknown* outerUnknown_ = nullptr;
    Owned<PrivateUnknown> innerUnknown_;
};

/// Made by `mallocNew`, as `ReclaimMemory` frees it.
template <class Object>
IACFUnknown* createObject() {
    Object* object = mallocNew<Object>().release();
    return object->hostFacing();
}

} // namespace zarvo::aax
