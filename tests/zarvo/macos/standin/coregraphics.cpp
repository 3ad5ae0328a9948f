// CoreGraphics as far as the Cocoa view uses it: images over data providers, drawn onto one screen that the
// tests read. Drawing reads every byte that the provider claims, so that a claim past the end of the
// buffer shows under the address sanitizer.

#include "standin.h"

#include <type_traits>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

// Keeps reference-counted providers and images, paints images into an in-memory pixel buffer and
// hands that buffer and some counters to the tests. A provider wraps the caller's bytes, an image
// holds a reference to its provider, and drawing copies pixels from there to the screen. The state
// is global and unlocked, and the screen has no pixels until it is first resized. Misuse such as
// releasing a freed object aborts the process.
#define EXPORTED extern "C" [[gnu::visibility("default")]]

namespace {

using CGFloat = double;
struct CGRect {
    CGFloat x, y, width, height;
};

struct Provider {
    int references = 1;
    const unsigned char* data;
    std::size_t size;
};

struct Image {
    int references = 1;
    std::size_t width, height, bytesPerRow;
    std::uint32_t bitmapInfo;
    Provider* provider;
};

// Addresses of providers and images alike. Membership is tested before a pointer is dereferenced,
// so a stale one is reported without reading freed memory.
std::set<const void*> live;
int screenWidth = 0, screenHeight = 0;
std::vector<std::uint32_t> screen;
int draws = 0, shortProviders = 0;
const void* lastData = nullptr;
std::size_t lastSize = 0;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "stand-in CoreGraphics: %s\n", what);
    std::abort();
}

template <class Thing>
void release(Thing* thing) {
    if (!thing)
        return;
    if (!live.count(thing))
        fail("release of a freed object");
    if (--thing->references > 0)
        return;
    live.erase(thing);
    // An image gives back the reference it took at creation. This has to precede the delete, which
    // destroys the provider field.
    if constexpr (std::is_same_v<Thing, Image>)
        release(thing->provider);
    delete thing;
}

} // namespace

EXPORTED void* CGDataProviderCreateWithData(void*, const void* data, std::size_t size, void*) {
    // The bytes are not copied, so the caller's buffer must stay valid for as long as images over
    // it are drawn.
    auto* provider = new Provider{1, static_cast<const unsigned char*>(data), size};
    live.insert(provider);
    return provider;
}

EXPORTED void CGDataProviderRelease(void* provider) {
    release(static_cast<Provider*>(provider));
}

EXPORTED void* CGImageCreate(std::size_t width, std::size_t height, std::size_t bitsPerComponent,
                             std::size_t bitsPerPixel, std::size_t bytesPerRow, void* colorSpace,
                             std::uint32_t bitmapInfo, void* provider, const CGFloat* decode, bool,
                             std::int32_t) {
    if (bitsPerComponent != 8 || bitsPerPixel != 32 || !colorSpace || decode || !live.count(provider))
        fail("an image that the stand-in does not draw");
    auto* source = static_cast<Provider*>(provider);
    // The caller may release its own provider reference straight after this; the image keeps the
    // provider alive.
    ++source->references;
    auto* image = new Image{1, width, height, bytesPerRow, bitmapInfo, source};
    live.insert(image);
    return image;
}

EXPORTED void CGImageRelease(void* image) {
    release(static_cast<Image*>(image));
}

EXPORTED void CGContextDrawImage(void* context, CGRect rect, void* pointer) {
    if (!context || !live.count(pointer))
        fail("drawing without a context or an image");
    const auto& image = *static_cast<Image*>(pointer);
    const Provider& provider = *image.provider;
    ++draws;
    lastData = provider.data;
    lastSize = provider.size;

    unsigned sum = 0;
    for (std::size_t i = 0; i < provider.size; ++i)
        sum += provider.data[i];
    // The volatile store keeps the compiler from dropping the reads above as unused.
    volatile unsigned keep = sum;
    (void)keep;
    // The last row needs only its pixels, not the full stride: 2 rows of 3 pixels at stride 16
    // need 16 + 12 = 28 bytes. Testing the height first stops the unsigned subtraction from
    // wrapping at 0.
    if (image.height > 0 && provider.size < (image.height - 1) * image.bytesPerRow + image.width * 4) {
        ++shortProviders;
        return;
    }
    if (image.bitmapInfo != 6)
        fail("a pixel layout other than alpha first and ignored");

    // Row 0 of the image is its top; the rectangle counts from the screen's bottom.
    const int left = int(rect.x), top = screenHeight - int(rect.y) - int(image.height);
    for (std::size_t row = 0; row < image.height; ++row)
        for (std::size_t column = 0; column < image.width; ++column) {
            const int x = left + int(column), y = top + int(row);
            if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight)
                continue;
            const unsigned char* p = provider.data + row * image.bytesPerRow + column * 4;
            // Byte 0 is skipped and alpha is forced to opaque: bytes 00 11 22 33 become
            // 0xFF332211.
            screen[std::size_t(y) * std::size_t(screenWidth) + std::size_t(x)] =
                std::uint32_t(p[1]) | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]) << 16 | 0xFF000000u;
        }
}

EXPORTED void standinResizeScreen(int width, int height) {
    screenWidth = width;
    screenHeight = height;
    // Clears everything to 0, which no drawn pixel can equal, and may invalidate a pointer
    // obtained from standinScreen.
    screen.assign(std::size_t(width) * std::size_t(height), 0);
}

EXPORTED const std::uint32_t* standinScreen() {
    return screen.data();
}

EXPORTED int standinDrawCount() {
    return draws;
}

EXPORTED int standinLiveImages() {
    // Providers count too: one image whose provider the caller has already released still gives 2.
    return int(live.size());
}

EXPORTED void standinLastProvider(const void** data, std::size_t* size) {
    *data = lastData;
    *size = lastSize;
}

EXPORTED int standinShortProviders() {
    return shortProviders;
}
