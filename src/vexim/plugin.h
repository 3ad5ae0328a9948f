#pragma once

#include "vexim/image.h"
#include "vexim/io.h"

#include <array>

namespace vexim {

/// Options of a writer; their meaning is each format's own.
using SaveFlags = std::uint32_t;

/// One image format. The functions that it lacks are null.
struct ImageFormatPlugin {
    const char* name;
    const char* extensions; ///< separated by commas
    const char* mimeType;

    /// Fills `image` and leaves its `error` null, or fails it.
    void (*load)(Image& image, IOStream& stream, LoadFlags flags);

    /// True when the whole file was written.
    bool (*save)(const Image& image, IOStream& stream, int page, SaveFlags flags);

    /// Whether the format's magic number is at the stream's position, which does not move.
    bool (*detect)(IOStream& stream);
};

/// Indexed by `ImageFormat`.
extern const std::array<ImageFormatPlugin, 10> g_plugins;

} // namespace vexim
