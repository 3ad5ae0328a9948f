/*
 * Declares the detector and loader that the plugin table holds for JPEG.
 */
#pragma once

#include "vexim/plugin.h"

namespace vexim {

bool detectJPEG(IOStream& stream);
void loadJPEG(Image& image, IOStream& stream, LoadFlags flags);

} // namespace vexim
