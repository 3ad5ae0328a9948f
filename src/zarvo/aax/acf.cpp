/*
 * Carries out the reference counting and interface lookup behind objects handed to a host. Each
 * object owns a small inner face whose three calls go back to the owner's Internal methods, so one
 * atomic count decides its life. A global counter follows construction and destruction.
 */
#include "zarvo/aax/acf.h"

#include <cstring>

namespace zarvo::aax {
namespace {

constinit std::atomic<std::uint32_t> m_ActiveObjects{0};

} // namespace

std::uint32_t activeObjects() {
    return m_ActiveObjects.load();
}

AAX_Result PrivateUnknown::QueryInterface(const acfUID& iid, void** out) {
    return owner_.InternalQueryInterface(iid, out);
}

std::uint32_t PrivateUnknown::AddRef() {
    return owner_.InternalAddRef();
}

std::uint32_t PrivateUnknown::Release() {
    return owner_.InternalRelease();
}

CACFUnknown::CACFUnknown() : innerUnknown_(mallocNew<PrivateUnknown>(*this)) {
    outerUnknown_ = innerUnknown_.get();
    ++m_ActiveObjects;
}

CACFUnknown::~CACFUnknown() {
    innerUnknown_.reset();
    outerUnknown_ = nullptr;
    --m_ActiveObjects;
}

void CACFUnknown::ReclaimMemory() {
    const DestroyFree destroy;
    destroy(this);
}

AAX_Result CACFUnknown::InternalQueryInterface(const acfUID& iid, void** out) {
    *out = nullptr;
    if (iid == IID_IACFUnknown)
        return answer(innerUnknown_.get(), out);
    return ACF_E_NOINTERFACE;
}

std::uint32_t CACFUnknown::InternalAddRef() {
    return ++refCount_;
}

std::uint32_t CACFUnknown::InternalRelease() {
    // The result of the decrement itself is tested, so just one thread sees zero. `ReclaimMemory`
    // destroys the object, hence `FinalRelease` comes first and the local `count` is returned.
    const std::uint32_t count = --refCount_;
    if (count == 0) {
        FinalRelease();
        ReclaimMemory();
    }
    return count;
}

AAX_Result CACFUnknown::answer(IACFUnknown* face, void** out) {
    InternalAddRef();
    *out = face;
    return AAX_SUCCESS;
}

} // namespace zarvo::aax
