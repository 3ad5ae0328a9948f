#pragma once

#include "support/litscene.h"
#include "support/plaineditor.h"

namespace bench {

/// An editor as large and as crowded as the product's, whose widgets take no time to paint: a panel of knobs
/// is copied into the layers, under a grid of animated elements.
class PanelEditor : public support::PlainEditor {
public:
    static constexpr zarvo::Size defaultSize{882, 585};

    explicit PanelEditor(zarvo::Size size = defaultSize)
        : PlainEditor(size), panel_(size.width, size.height) {
        setUpdateMargin(27);
        for (const auto& pass : dynamic_cast<zarvo::MultipassCompositor&>(compositor()).passes())
            if (auto* reflections = dynamic_cast<zarvo::PassSkyboxReflections*>(pass.get()))
                reflections->setSkybox(support::LitScene::paintSky());

        const int cell = size.width / 10;
        for (int y = 0; y < size.height; y += cell)
            for (int x = 0; x < size.width; x += cell)
                add<zarvo::UIElement>(zarvo::Box::rectangle(x, y, cell, cell),
                                      zarvo::flagRaw | zarvo::flagAnimated);
    }
    ~PanelEditor() override { closeUI(); }

    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuse, zarvo::ImageRef<zarvo::L16> depth,
                   zarvo::ImageRef<zarvo::RGBA> material, std::span<const zarvo::Box> areas) override {
        for (const zarvo::Box area : areas) {
            panel_.layers.diffuse.level(0).crop(area).copyTo(diffuse.crop(area));
            panel_.layers.depth.level(0).crop(area).copyTo(depth.crop(area));
            panel_.layers.material.level(0).crop(area).copyTo(material.crop(area));
        }
    }

private:
    support::LitScene panel_;
};

} // namespace bench
