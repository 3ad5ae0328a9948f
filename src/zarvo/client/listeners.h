#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/core/vec.h"

#include <array>
#include <atomic>

namespace zarvo {

class Parameter;

/// Called on whichever thread caused the event, the audio thread included, and possibly on several
/// at once: be quick, and neither wait nor draw.
class IParameterListener {
public:
    virtual void onParameterChanged(Parameter& sender) = 0;
    virtual void onBeginParameterEdit(Parameter&) {}
    virtual void onEndParameterEdit(Parameter&) {}
    virtual void onBeginParameterHover(Parameter&) {}
    virtual void onEndParameterHover(Parameter&) {}

protected:
    ~IParameterListener() = default;
};

/// Listeners that can come and go while the audio thread notifies them. Notifying never waits; a
/// change waits for the notifications under way, so a listener is safe to destroy once removed.
class ListenerList {
public:
    using Event = void (IParameterListener::*)(Parameter&);

    /// Neither may be called from inside a notification.
    void add(IParameterListener* listener);
    void remove(IParameterListener* listener);

    void notify(Event event, Parameter& sender);

private:
    struct Version {
        Vec<IParameterListener*> listeners;
        std::atomic<int> readers{0};
    };

    template <class Change>
    void publish(Change change);

    // Readers use the current version while a change is prepared in the other.
    std::array<Version, 2> versions_;
    std::atomic<int> current_{0};
    UncheckedMutex changeMutex_;
};

} // namespace zarvo
