#pragma once

#include "vexim/plugin.h"

#include <string_view>

namespace vexim {

inline constexpr std::string_view pngSignature = "\x89PNG\r\n\x1A\n";

/// The mask of the compression level plus one; 0 asks for the default level.
inline constexpr SaveFlags SAVE_PNG_LEVEL = 0xF;
inline constexpr SaveFlags SAVE_PNG_NO_FILTER = 0x10;

bool detectPNG(IOStream& stream);
void loadPNG(Image& image, IOStream& stream, LoadFlags flags);

/// Writes an image of 8-bit or 16-bit samples that are not premultiplied. `page` must be 0.
bool savePNG(const Image& image, IOStream& stream, int page = 0, SaveFlags flags = 0);

} // namespace vexim
