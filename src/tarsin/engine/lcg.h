#pragma once

namespace tarsin {

/// Advances a 32-bit generator, or lanes of them. All of the engine's chance comes from here and from
/// fixed seeds, so a render can be repeated.
template <class State>
State nextRandom(State& state) {
    return state = state * 1103515245u + 12345u;
}

} // namespace tarsin
