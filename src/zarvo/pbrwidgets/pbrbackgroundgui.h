#pragma once

#include "zarvo/gui/graphics.h"

#include <cstdint>
#include <span>

namespace zarvo {

/// The built-in image files of a background. One that does not decode ends the process.
struct BackgroundAssets {
    std::span<const std::uint8_t> diffuse;
    std::span<const std::uint8_t> emissive; ///< of the same size as `diffuse`; empty when nothing glows
    std::span<const std::uint8_t> material;
    std::span<const std::uint8_t> depth;
    std::span<const std::uint8_t> skybox;
};

/// An editor whose ground is a set of painted maps, stretched to the size of the UI and lit with the widgets.
class PBRBackgroundGUI : public GUIGraphics {
public:
    PBRBackgroundGUI(const SizeConstraints& constraints, const BackgroundAssets& assets);

    void onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                   std::span<const Box> areas) override;

private:
    struct Maps {
        OwnedImage<RGBA> diffuse; ///< with the emissive strength as its alpha
        OwnedImage<RGBA> material;
        OwnedImage<L16> depth;
    };

    void loadBackgroundImages(const BackgroundAssets& assets);
    void loadSkybox(std::span<const std::uint8_t> skybox);
    void resizeMaps(int newWidth, int newHeight);

    Maps textures_;
    Maps resized_;
};

} // namespace zarvo
