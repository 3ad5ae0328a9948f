// The one translation unit that holds the outline parser and rasteriser.

#include "zarvo/core/memory.h"

#include <cstddef>

#define STBTT_malloc(size, user) ((void)(user), zarvo::alignedReallocImpl(nullptr, size, 1))
#define STBTT_free(block, user) ((void)(user), zarvo::alignedFree(block, 1))
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
