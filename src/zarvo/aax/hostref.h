#pragma once

#include "zarvo/aax/sdk.h"

#include <utility>

namespace zarvo::aax {

/// One reference to a host interface, or none.
template <class Interface>
class HostRef {
public:
    HostRef() = default;
    HostRef(const HostRef&) = delete;
    HostRef& operator=(const HostRef&) = delete;
    HostRef(HostRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    HostRef& operator=(HostRef&& other) noexcept {
        if (this != &other) {
            reset();
            pointer_ = std::exchange(other.pointer_, nullptr);
        }
        return *this;
    }
    ~HostRef() { reset(); }

    /// Asks `object` for `iid`; stays empty when it does not answer.
    static HostRef query(IACFUnknown* object, const acfUID& iid) {
        HostRef ref;
        void* out = nullptr;
        if (object && object->QueryInterface(iid, &out) == AAX_SUCCESS)
            ref.pointer_ = static_cast<Interface*>(out);
        return ref;
    }
    /// Takes over a reference that the host handed out.
    static HostRef adopt(void* pointer) {
        HostRef ref;
        ref.pointer_ = static_cast<Interface*>(pointer);
        return ref;
    }

    void reset() {
        if (pointer_)
            std::exchange(pointer_, nullptr)->Release();
    }

    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    Interface* pointer_ = nullptr;
};

} // namespace zarvo::aax
