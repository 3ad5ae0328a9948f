#pragma once

// A compositor turns the layers that widgets paint into lit pixels. The editor's own is in
// pbrcompositor.h, and what the layers hold is told in pbrlayers.h.

#include "zarvo/core/memory.h"
#include "zarvo/core/thread.h"
#include "zarvo/core/vec.h"
#include "zarvo/graphics/mipmap.h"
#include "zarvo/math/vector.h"

#include <span>
#include <string_view>
#include <vector>

namespace zarvo {

struct CompositorCreationContext {
    ThreadPool& threadPool; ///< outlives the compositor
};

/// Called by the thread that draws.
class ICompositor {
public:
    virtual ~ICompositor() = default;

    /// Comes before the first `compositeTile` at each size of the UI.
    virtual void resizeBuffers(int width, int height, int maxTileWidth, int maxTileHeight) = 0;

    /// Lights `tiles`, which are disjoint, into `target`, and returns when they are done. A pixel's
    /// colour does not depend on how the tiles are cut. Allocates nothing.
    virtual void compositeTile(ImageRef<RGBA> target, std::span<const Box> tiles, const Mipmap<RGBA>& diffuse,
                               const Mipmap<RGBA>& material, const Mipmap<L16>& depth) = 0;
};

/// The directions or colours of the four pixels of a quad.
using QuadVector = Vector3<f32x4>;

/// What the passes hand on to each other: one element for each quad of a tile, row after row.
struct TileImages {
    Vec<QuadVector> normals;
    Vec<QuadVector> lighting; ///< the light that has been gathered; 1 is white
    Vec<f32x4> curvature;     ///< the square of the depth's second derivative
};

constexpr int quadsAcross(int width) {
    return (width + quadWidth - 1) / quadWidth;
}

struct CompositorPassBuffers {
    ImageRef<RGBA> target;
    const Mipmap<RGBA>& diffuse;
    const Mipmap<RGBA>& material;
    const Mipmap<L16>& depth;
    std::span<TileImages> tileImages = {}; ///< by thread; only a `PBRCompositor` has them
};

class MultipassCompositor;

/// One step in the lighting of a tile.
class CompositorPass {
public:
    explicit CompositorPass(const MultipassCompositor& compositor);
    virtual ~CompositorPass() = default;

    virtual std::string_view name() const = 0;
    virtual void resizeBuffers(int /*width*/, int /*height*/, int /*maxTileWidth*/, int /*maxTileHeight*/) {}

    /// Runs on several workers at once, so it writes only to `tile` and to what is `threadIndex`'s own.
    virtual void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) = 0;

    const int numThreads;
    bool enabled = true;
};

/// Runs a list of passes over each tile, and shares the tiles out among the workers.
class MultipassCompositor : public ICompositor {
public:
    explicit MultipassCompositor(const CompositorCreationContext& context)
        : threadPool_(context.threadPool) {}

    /// Passes run in the order in which they were added.
    void addPass(Owned<CompositorPass> pass) { passes_.push_back(std::move(pass)); }
    std::span<const Owned<CompositorPass>> passes() const { return passes_; }
    ThreadPool& threadPool() const { return threadPool_; }

    void resizeBuffers(int width, int height, int maxTileWidth, int maxTileHeight) override;
    void compositeTile(ImageRef<RGBA> target, std::span<const Box> tiles, const Mipmap<RGBA>& diffuse,
                       const Mipmap<RGBA>& material, const Mipmap<L16>& depth) override;

protected:
    void runPasses(std::span<const Box> tiles, const CompositorPassBuffers& buffers);

private:
    /// Called on the worker, before the first pass.
    virtual void beginTile(int /*threadIndex*/, Box /*tile*/) {}

    ThreadPool& threadPool_;
    std::vector<Owned<CompositorPass>> passes_;
};

} // namespace zarvo
