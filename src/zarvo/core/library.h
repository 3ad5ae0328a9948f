#pragma once

// The library that holds this code, as the host loaded it.

namespace zarvo {

/// Keeps the library in memory until the process ends, whatever the host unloads: for a thread of ours
/// that may still be inside a host's call when the host is done with us. Any thread.
void keepLibraryLoaded();

} // namespace zarvo
