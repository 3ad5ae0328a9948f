#pragma once

#include "zarvo/graphics/imageref.h"

#include <string>

namespace support {

/// For looking at what a test has drawn. Throws when the file cannot be written.
void savePng(zarvo::ImageRef<const zarvo::RGBA> image, const std::string& path);

/// Throws when the sizes differ.
int countDifferentPixels(zarvo::ImageRef<const zarvo::RGBA> a, zarvo::ImageRef<const zarvo::RGBA> b);

} // namespace support
