/*
 * Declares the test for VXW files and their loader.
 */
#pragma once

#include "vexim/plugin.h"

namespace vexim {

bool detectVXW(IOStream& stream);
void loadVXW(Image& image, IOStream& stream, LoadFlags flags);

} // namespace vexim
