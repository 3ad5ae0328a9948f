#pragma once

#include "host/sound.h"

#include <string>

namespace host {

/// Reads any format that libsndfile knows. Throws `std::runtime_error`.
Sound readSound(const std::string& path);

/// Writes a WAV file of 32-bit floats, so nothing clips. Throws `std::runtime_error`, leaving no part behind.
void writeSound(const std::string& path, const Sound& sound);

} // namespace host
