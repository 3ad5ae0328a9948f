#pragma once

// What every handle on a host object does with an operation: it hands it to the version of the host's
// interface that defines it, or, when the host did not give that version, answers a fallback.

#include "zarvo/aax/hostref.h"

namespace zarvo::aax::wrapping {

template <class Interface, class Call>
AAX_Result forward(const HostRef<Interface>& version, AAX_Result fallback, Call call) {
    return version ? call(*version.get()) : fallback;
}

/// The host object is not there at all.
inline constexpr AAX_Result missing = AAX_ERROR_NULL_OBJECT;
/// The host is of a version without the operation.
inline constexpr AAX_Result unimplemented = AAX_ERROR_UNIMPLEMENTED;

} // namespace zarvo::aax::wrapping
