/*
 * Writes pictures through stb, whose implementation is compiled in here as static functions, and
 * counts the pixels in which two pictures differ.
 */
#include "support/pictures.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <stdexcept>

using namespace zarvo;

namespace support {

void savePng(ImageRef<const RGBA> image, const std::string& path) {
    // The pixel size doubles as the number of channels, which holds because each channel is one
    // byte. The pitch lets rows be further apart than their width.
    if (!stbi_write_png(path.c_str(), image.width, image.height, sizeof(RGBA), image.pixels,
                        int(image.pitch)))
        throw std::runtime_error("Cannot write " + path);
}

int countDifferentPixels(ImageRef<const RGBA> a, ImageRef<const RGBA> b) {
    if (a.bounds() != b.bounds())
        throw std::invalid_argument("The pictures differ in size");
    // A pixel counts once, however many of its channels differ.
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            count += a(x, y) != b(x, y);
    return count;
}

} // namespace support
