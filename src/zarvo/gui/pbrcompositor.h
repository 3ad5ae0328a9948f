#pragma once

#include "zarvo/gui/compositor.h"
#include "zarvo/gui/passes/passes.h"

namespace zarvo {

/// Lights `PBRLayers` with three lamps, ambient light, a sky that metal mirrors and the layers' own glow.
///
/// Directions are unit vectors towards the lamp: x to the right, y up, z towards the viewer. The setters
/// must not run during `compositeTile`, and mark nothing dirty.
class PBRCompositor : public MultipassCompositor {
public:
    explicit PBRCompositor(const CompositorCreationContext& context);

    /// The lamp above the editor that casts the shadows.
    void light1Color(vec3 color) { shadowLight_->color = color; }

    /// The lamp that shades slopes.
    void light2Dir(vec3 direction) { directionalLight_->direction = direction; }
    void light2Color(vec3 color) { directionalLight_->color = color; }

    /// The lamp that makes the highlights.
    void light3Dir(vec3 direction) { specularLight_->direction = direction; }
    void light3Color(vec3 color) { specularLight_->color = color; }

    void skyboxAmount(float amount) { reflections_->amount = amount; }
    void ambientLight(float ambient) { occlusion_->ambient = ambient; }
    void tonemapThreshold(float threshold) { toneMapping_->threshold = threshold; }
    void tonemapRatio(float ratio) { toneMapping_->ratio = ratio; }

    void resizeBuffers(int width, int height, int maxTileWidth, int maxTileHeight) override;
    void compositeTile(ImageRef<RGBA> target, std::span<const Box> tiles, const Mipmap<RGBA>& diffuse,
                       const Mipmap<RGBA>& material, const Mipmap<L16>& depth) override;

private:
    void beginTile(int threadIndex, Box tile) override;

    template <class Pass>
    Pass* add();

    std::vector<TileImages> tileImages_;

    // The passes that have settings.
    PassAmbientOcclusion* occlusion_;
    PassObliqueShadowLight* shadowLight_;
    PassDirectionalLight* directionalLight_;
    PassSpecularLight* specularLight_;
    PassSkyboxReflections* reflections_;
    PassClampAndConvertTo8bit* toneMapping_;
};

} // namespace zarvo
