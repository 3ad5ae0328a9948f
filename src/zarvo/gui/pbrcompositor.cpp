/*
 * Lights the widgets' layers by running a fixed chain of passes over each tile. The passes share
 * no state but the `TileImages`, one set per thread: the first fills in normals and curvature, the
 * next ones add to the lighting, and the last turns the lighting into pixels of the target.
 */
#include "zarvo/gui/pbrcompositor.h"

namespace zarvo {

template <class Pass>
Pass* PBRCompositor::add() {
    addPass(mallocNew<Pass>(*this));
    // The list keeps the pass; the pointer is only for reaching its settings later.
    return static_cast<Pass*>(passes().back().get());
}

PBRCompositor::PBRCompositor(const CompositorCreationContext& context)
    : MultipassCompositor(context), tileImages_(context.threadPool.numThreads()) {
    add<PassComputeNormal>();
    occlusion_ = add<PassAmbientOcclusion>();
    shadowLight_ = add<PassObliqueShadowLight>();
    directionalLight_ = add<PassDirectionalLight>();
    specularLight_ = add<PassSpecularLight>();
    reflections_ = add<PassSkyboxReflections>();
    add<PassEmissiveContribution>();
    toneMapping_ = add<PassClampAndConvertTo8bit>();
}

void PBRCompositor::resizeBuffers(int width, int height, int maxTileWidth, int maxTileHeight) {
    MultipassCompositor::resizeBuffers(width, height, maxTileWidth, maxTileHeight);
    const int quads = quadsAcross(maxTileWidth) * maxTileHeight;
    for (TileImages& images : tileImages_) {
        images.normals.assign(quads, {});
        images.lighting.assign(quads, {});
        images.curvature.assign(quads, f32x4{});
    }
}

void PBRCompositor::compositeTile(ImageRef<RGBA> target, std::span<const Box> tiles,
                                  const Mipmap<RGBA>& diffuse, const Mipmap<RGBA>& material,
                                  const Mipmap<L16>& depth) {
    runPasses(tiles, {target, diffuse, material, depth, tileImages_});
}

void PBRCompositor::beginTile(int threadIndex, Box tile) {
    // The passes add to the lighting, so what the thread's last tile left there must go. Normals
    // and curvature are overwritten by the first pass.
    std::fill_n(tileImages_[threadIndex].lighting.data(), quadsAcross(tile.width()) * tile.height(),
                QuadVector{});
}

} // namespace zarvo
