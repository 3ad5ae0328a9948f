#pragma once

// The run loop of a Linux host's UI thread, which the host's plug frame (or its application context)
// offers so that a plug-in's own threads can have their calls to the host made there.

#include "zarvo/vst3/abi/base.h"

namespace zarvo::vst3 {

using FileDescriptor = int;
using TimerInterval = std::uint64_t;

/// UI thread: the host calls it when its descriptor can be read.
struct IEventHandler : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);

    virtual void onFDIsSet(FileDescriptor descriptor) = 0;
};

/// UI thread: the host calls it at the interval that it was registered with.
struct ITimerHandler : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);

    virtual void onTimer() = 0;
};

/// UI thread. A host need not take a reference to the handlers it is given, so a handler must outlive
/// its registration.
struct IRunLoop : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);

    virtual tresult registerEventHandler(IEventHandler* handler, FileDescriptor descriptor) = 0;
    virtual tresult unregisterEventHandler(IEventHandler* handler) = 0;
    virtual tresult registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
    virtual tresult unregisterTimer(ITimerHandler* handler) = 0;
};

} // namespace zarvo::vst3
