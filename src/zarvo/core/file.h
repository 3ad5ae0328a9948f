#pragma once

#include "zarvo/core/vec.h"

#include <cstdint>

namespace zarvo {

/// The whole file, with a zero byte after the last element so that text can be used as it is.
/// `data()` is null when the file cannot be read or is larger than 1 GiB.
Vec<std::uint8_t> readFile(const char* path);

} // namespace zarvo
