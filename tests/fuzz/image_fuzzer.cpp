#include "vexim/errors.h"
#include "vexim/plugins/png.h"

#include <cstdlib>
#include <cstring>

// A few bytes can announce gigabytes of pixels. Refusing large blocks keeps each run short, and takes
// the decoders down their out-of-memory paths as well. The linker sends their requests here.
constexpr std::size_t largestBlock = 1 << 18;

extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);

void* __wrap_malloc(std::size_t size) {
    return size <= largestBlock ? __real_malloc(size) : nullptr;
}

void* __wrap_calloc(std::size_t count, std::size_t size) {
    return count * size <= largestBlock ? __real_calloc(count, size) : nullptr;
}
}

namespace {

using namespace vexim;

/// Valid flags that follow from the input's size, so that every input stays an ordinary image file.
LoadFlags flagsFor(std::size_t size) {
    constexpr LoadFlags requests[] = {
        0, LOAD_TO_RGB | LOAD_ADD_ALPHA | LOAD_TO_8BIT | LOAD_TO_STRAIGHT | LAYOUT_NO_GAPS,
        LOAD_TO_GREY | LOAD_DROP_ALPHA | LAYOUT_BOTTOM_UP,
        LOAD_TO_RGB | LOAD_DROP_ALPHA | LOAD_TO_16BIT | LAYOUT_BORDER,
        LOAD_TO_FP32 | LOAD_TO_PREMUL | LAYOUT_ALIGNMENT};
    return requests[size % std::size(requests)];
}

/// A load that fails says why in one of the texts that callers may compare against.
bool isLoadFailure(const char* error) {
    using namespace errors;
    for (const char* text : {unidentifiedFormat, noLoader, ioFailure, allocationFailure, invalidFlags,
                             decodingFailed, tooLarge, wrongComponents, outOfMemory, unsupportedConversion})
        if (std::strcmp(error, text) == 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MemoryFile file({data, size});
    if (detectPNG(file))
        return 0; // the decoder is stb's

    Image image;
    const bool loaded = image.loadFromMemory(file.bytes(), flagsFor(size));
    if (loaded != (image.error == nullptr) || loaded != (image.type != PixelType::unknown))
        std::abort();
    if (!loaded && !isLoadFailure(image.error))
        std::abort();
    if (loaded && (image.width <= 0 || image.height <= 0 || !image.data))
        std::abort();
    return 0;
}
