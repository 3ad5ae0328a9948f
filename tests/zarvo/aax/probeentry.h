#pragma once

#include "support/probeclient.h"

namespace probe {

/// Whether the clients made from now on take and send MIDI.
inline bool withMIDI = false;

} // namespace probe
