/*
 * Lets listeners be added and removed while other threads notify them, by keeping two copies of
 * the list. A change is built in the idle copy and published by flipping `current_`; it then waits
 * until the retired copy has no readers. Changes take turns through the mutex, which `notify`
 * doesn't touch.
 */
#include "zarvo/client/listeners.h"

#include "zarvo/core/thread.h"

#include <algorithm>

namespace zarvo {

template <class Change>
void ListenerList::publish(Change change) {
    ScopedLock lock(changeMutex_);
    const Version& old = versions_[current_];
    Version& next = versions_[1 - current_];
    next.listeners.clear();
    next.listeners.append(old.listeners);
    change(next.listeners);
    current_ = 1 - current_;
    // `old` still names the retired copy after the flip. Returning before its readers leave would
    // let a removed listener be called after its destruction, and let the next change overwrite a
    // list in use.
    while (old.readers != 0)
        sleepFor(std::chrono::microseconds(50));
}

void ListenerList::add(IParameterListener* listener) {
    publish([&](Vec<IParameterListener*>& listeners) { listeners.pushBack(listener); });
}

void ListenerList::remove(IParameterListener* listener) {
    publish([&](Vec<IParameterListener*>& listeners) {
        if (auto* found = std::find(listeners.begin(), listeners.end(), listener); found != listeners.end())
            listeners.removeAndReplaceByLast(found - listeners.begin());
    });
}

void ListenerList::notify(Event event, Parameter& sender) {
    for (bool done = false; !done;) {
        const int index = current_;
        Version& version = versions_[index];
        ++version.readers;
        // Otherwise a change came between the two lines above and may not have seen this reader.
        done = index == current_;
        if (done)
            for (IParameterListener* listener : version.listeners)
                (listener->*event)(sender);
        --version.readers;
    }
}

} // namespace zarvo
