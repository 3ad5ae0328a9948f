#pragma once

// The loaders of QOI and of QOIX, our own extension of it.

#include "vexim/plugin.h"

namespace vexim {

bool detectQOI(IOStream& stream);
void loadQOI(Image& image, IOStream& stream, LoadFlags flags);

bool detectQOIX(IOStream& stream);
void loadQOIX(Image& image, IOStream& stream, LoadFlags flags);

} // namespace vexim
