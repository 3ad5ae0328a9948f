/*
 * Paints the background of an editor from decoded maps scaled to the size of the UI. The
 * constructor decodes the originals and hands the skybox to the compositor; onDrawPBR rescales the
 * maps when the size has changed and then copies the areas asked for. Originals and scaled copies
 * are kept apart, so each resize starts from full quality.
 */
#include "zarvo/pbrwidgets/pbrbackgroundgui.h"

#include "zarvo/graphics/loadimage.h"
#include "zarvo/gui/passes/passes.h"
#include "zarvo/widgets/pictures.h"

namespace zarvo {
namespace {

/// Each map is a job of its own for the workers.
enum Job { diffuseJob, materialJob, depthJob, jobCount };

constexpr vexim::ResizeOptions materialResampling{vexim::ResizeLayout::rgba, vexim::ResizeSamples::uint8Srgb};

OwnedImage<RGBA> loadDiffuse(const BackgroundAssets& assets) {
    return assets.emissive.empty() ? loadImageWithFilledAlpha(assets.diffuse, 0)
                                   : loadImageSeparateAlpha(assets.diffuse, assets.emissive);
}

} // namespace

PBRBackgroundGUI::PBRBackgroundGUI(const SizeConstraints& constraints, const BackgroundAssets& assets)
    : GUIGraphics(constraints, flagPBR | flagAnimated | flagDrawAlonePBR) {
    loadBackgroundImages(assets);
    loadSkybox(assets.skybox);
}

void PBRBackgroundGUI::loadBackgroundImages(const BackgroundAssets& assets) {
    // Each job writes a field of its own, so the workers need no lock between them. A further map
    // needs a Job value before jobCount and a case in both switches.
    threadPool().parallelFor(jobCount, [&](int job, int) {
        switch (job) {
        case diffuseJob: textures_.diffuse = loadDiffuse(assets); break;
        case materialJob: textures_.material = loadOwnedImage(assets.material); break;
        case depthJob: textures_.depth = loadOwnedImageDepth(assets.depth); break;
        }
    });
}

void PBRBackgroundGUI::loadSkybox(std::span<const std::uint8_t> skybox) {
    // With another kind of compositor, or without a reflections pass, the skybox is not even
    // decoded.
    if (const auto* multipass = dynamic_cast<MultipassCompositor*>(&compositor()))
        for (const auto& pass : multipass->passes())
            if (auto* reflections = dynamic_cast<PassSkyboxReflections*>(pass.get()))
                reflections->setSkybox(loadOwnedImage(skybox));
}

void PBRBackgroundGUI::resizeMaps(int newWidth, int newHeight) {
    // The member pointer picks the same map in both sets, so a source cannot land in the wrong
    // copy.
    const auto fit = [&](auto map, const vexim::ResizeOptions& options) {
        fitPicture(resized_.*map, textures_.*map, newWidth, newHeight, options);
    };
    threadPool().parallelFor(jobCount, [&](int job, int) {
        switch (job) {
        case diffuseJob: return fit(&Maps::diffuse, resampling::channels);
        case materialJob: return fit(&Maps::material, materialResampling);
        case depthJob: return fit(&Maps::depth, resampling::depth);
        }
    });
}

void PBRBackgroundGUI::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                                 ImageRef<RGBA> materialLayer, std::span<const Box> areas) {
    // Checking here delays the scaling until a draw needs it. The maps are resized together, so
    // the diffuse one speaks for the others.
    if (resized_.diffuse.width != width() || resized_.diffuse.height != height())
        resizeMaps(width(), height());

    for (const Box area : areas) {
        resized_.diffuse.crop(area).copyTo(diffuseLayer.crop(area));
        resized_.depth.crop(area).copyTo(depthLayer.crop(area));
        resized_.material.crop(area).copyTo(materialLayer.crop(area));
    }
}

} // namespace zarvo
