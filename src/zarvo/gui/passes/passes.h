#pragma once

// The passes of a `PBRCompositor`, in the order in which they run. The first finds the shape of the
// surface, the last writes the target, and each of the others adds light of one kind.

#include "zarvo/gui/compositor.h"
#include "zarvo/gui/passes/magnifier.h"

#include <array>

namespace zarvo {

/// Almost straight from above.
inline constexpr vec3 defaultLightDirection = {0, 0.9950372f, 0.0995037f};

/// Normals and curvature. Reads the border of the depth layer.
class PassComputeNormal final : public CompositorPass {
public:
    using CompositorPass::CompositorPass;
    std::string_view name() const override { return "PassComputeNormal"; }
    void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) override;
};

/// Light from all around, of which less reaches what lies lower than its surroundings.
class PassAmbientOcclusion final : public CompositorPass {
public:
    using CompositorPass::CompositorPass;
    std::string_view name() const override { return "PassAmbientOcclusion"; }
    void resizeBuffers(int width, int height, int maxTileWidth, int maxTileHeight) override;
    void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) override;

    float ambient = 0.08125f;

private:
    struct Scratch {
        Magnifier<L16> magnifier;
        Vec<f32x4> sumOfBlurs;
    };
    std::vector<Scratch> scratch_ = std::vector<Scratch>(numThreads);
};

/// Light from above along both diagonals, with soft shadows.
class PassObliqueShadowLight final : public CompositorPass {
public:
    using CompositorPass::CompositorPass;
    std::string_view name() const override { return "PassObliqueShadowLight"; }
    void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) override;

    vec3 color = {0.325f, 0.325f, 0.325f};
};

/// Half-Lambert light, which wraps further around rough surfaces.
class PassDirectionalLight final : public CompositorPass {
public:
    using CompositorPass::CompositorPass;
    std::string_view name() const override { return "PassDirectionalLight"; }
    void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) override;

    vec3 direction = defaultLightDirection;
    vec3 color = {0.481f, 0.481f, 0.481f};
};

/// Blinn-Phong highlights in the base colour.
class PassSpecularLight final : public CompositorPass {
public:
    explicit PassSpecularLight(const MultipassCompositor& compositor);
    std::string_view name() const override { return "PassSpecularLight"; }
    void resizeBuffers(int width, int height, int maxTileWidth, int maxTileHeight) override;
    void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) override;

    vec3 direction = defaultLightDirection;
    vec3 color = {0.26f, 0.26f, 0.26f};

    /// The highlight's sharpness by roughness byte, for a flat surface.
    const std::array<float, 256>& exponentTable() const { return exponentTable_; }

private:
    /// A highlight is `alignment` to the power of `exponent`, times `normalization`.
    struct Lobe {
        f32x4 alignment, exponent, normalization;
    };

    std::array<float, 256> exponentTable_; // by roughness
    std::vector<Vec<Lobe>> lobes_ = std::vector<Vec<Lobe>>(numThreads);
};

/// The picture that metal mirrors, blurred where the surface is rough or curved.
class PassSkyboxReflections final : public CompositorPass {
public:
    using CompositorPass::CompositorPass;
    std::string_view name() const override { return "PassSkyboxReflections"; }
    void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) override;

    /// Until this is called the pass adds nothing.
    void setSkybox(OwnedImage<RGBA> skybox);

    float amount = 0.52f;

private:
    Mipmap<RGBA> skybox_;
};

/// The glow of emissive pixels on themselves and all around.
class PassEmissiveContribution final : public CompositorPass {
public:
    using CompositorPass::CompositorPass;
    std::string_view name() const override { return "PassEmissiveContribution"; }
    void resizeBuffers(int width, int height, int maxTileWidth, int maxTileHeight) override;
    void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) override;

private:
    std::vector<Magnifier<RGBA>> magnifiers_ = std::vector<Magnifier<RGBA>>(numThreads);
};

/// Writes opaque pixels. Light above `threshold` bleeds into all channels by `ratio`, towards white.
class PassClampAndConvertTo8bit final : public CompositorPass {
public:
    using CompositorPass::CompositorPass;
    std::string_view name() const override { return "PassClampAndConvertTo8bit"; }
    void render(int threadIndex, Box tile, const CompositorPassBuffers& buffers) override;

    float threshold = 1.0f;
    float ratio = 0.3f;
};

} // namespace zarvo
