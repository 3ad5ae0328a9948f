#pragma once

// Reference counting, from both sides: `Ref` holds an interface and `Object` implements some.

#include "zarvo/core/memory.h"
#include "zarvo/vst3/abi/base.h"

#include <atomic>
#include <memory>
#include <type_traits>

namespace zarvo::vst3 {

struct Release {
    template <class T>
    void operator()(T* object) const {
        object->release();
    }
};

/// Owns one reference. Constructing it from a pointer takes over the caller's.
template <class T>
using Ref = std::unique_ptr<T, Release>;

/// A further reference to `object`, which may be null.
template <class T>
Ref<T> share(T* object) {
    if (object)
        object->addRef();
    return Ref<T>(object);
}

/// Null when `object` is null or does not offer the interface.
template <class Interface>
Ref<Interface> query(FUnknown* object) {
    void* found = nullptr;
    if (!object || object->queryInterface(Interface::iid, &found) != kResultOk)
        return nullptr;
    return Ref<Interface>(static_cast<Interface*>(found));
}

/// Implements `FUnknown` for `Interfaces` and all that they extend, with one atomic count. Where several
/// extend the same interface, the first answers for it. Make one with `makeObject`.
template <class... Interfaces>
class Object : public Interfaces... {
public:
    virtual ~Object() = default;

    tresult queryInterface(const TUID& wanted, void** object) final {
        *object = nullptr;
        if (!((*object = find<Interfaces>(this, wanted)) || ...))
            return kNoInterface;
        addRef();
        return kResultOk;
    }

    uint32 addRef() final { return ++references_; }

    uint32 release() final {
        const uint32 remaining = --references_;
        if (remaining == 0)
            DestroyFree{}(this);
        return remaining;
    }

private:
    template <class Interface>
    static void* find(Interface* self, const TUID& wanted) {
        if (wanted == Interface::iid)
            return self;
        if constexpr (std::is_same_v<Interface, FUnknown>)
            return nullptr;
        else
            return find<typename Interface::Base>(self, wanted);
    }

    std::atomic<uint32> references_{1};
};

template <class T, class... Arguments>
[[nodiscard]] Ref<T> makeObject(Arguments&&... arguments) {
    return Ref<T>(mallocNew<T>(std::forward<Arguments>(arguments)...).release());
}

} // namespace zarvo::vst3
