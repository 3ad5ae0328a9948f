// The product's editor as it first opens, rendered without a window: `windowless_render FILE` writes the
// width and height as two 32-bit words and then the RGBA pixels from the top left.

#include "support/editorrig.h"
#include "tarsin/entry/product.h"
#include "zarvo/gui/graphics.h"

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const zarvo::Owned<zarvo::Client> client = tarsin::createClient();
    auto& editor = dynamic_cast<zarvo::GUIGraphics&>(*client->createGraphicsLazily());
    support::EditorRig rig(editor);
    const zarvo::ImageRef<const zarvo::RGBA> frame = rig.render();

    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    const std::uint32_t size[2] = {std::uint32_t(frame.width), std::uint32_t(frame.height)};
    bool written = std::fwrite(size, sizeof size, 1, file) == 1;
    for (int y = 0; y < frame.height && written; ++y)
        written =
            std::fwrite(frame.scanline(y), 4, std::size_t(frame.width), file) == std::size_t(frame.width);
    return std::fclose(file) == 0 && written ? 0 : 1;
}
