#include "zarvo/gui/compositor.h"

namespace zarvo {

CompositorPass::CompositorPass(const MultipassCompositor& compositor)
    : numThreads(compositor.threadPool().numThreads()) {}

void MultipassCompositor::resizeBuffers(int width, int height, int maxTileWidth, int maxTileHeight) {
    for (const auto& pass : passes_)
        pass->resizeBuffers(width, height, maxTileWidth, maxTileHeight);
}

void MultipassCompositor::compositeTile(ImageRef<RGBA> target, std::span<const Box> tiles,
                                        const Mipmap<RGBA>& diffuse, const Mipmap<RGBA>& material,
                                        const Mipmap<L16>& depth) {
    runPasses(tiles, {target, diffuse, material, depth});
}

void MultipassCompositor::runPasses(std::span<const Box> tiles, const CompositorPassBuffers& buffers) {
    threadPool_.parallelFor(int(tiles.size()), [&](int tileIndex, int threadIndex) {
        const Box tile = tiles[tileIndex];
        if (tile.empty())
            return;
        beginTile(threadIndex, tile);
        for (const auto& pass : passes_)
            if (pass->enabled)
                pass->render(threadIndex, tile, buffers);
    });
}

} // namespace zarvo
