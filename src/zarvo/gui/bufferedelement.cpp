#include "zarvo/gui/bufferedelement.h"

namespace zarvo {
namespace {

constexpr RGBA blankColor{0, 0, 0, 255};
constexpr RGBA blankDiffuse{128, 128, 128, 0};
constexpr RGBA blankMaterial{128, 255, 128, 255};

RGBA blendByOpacity(RGBA over, RGBA under, L8 opacity) {
    return blendColor(over, under, opacity.l);
}

L16 blendByOpacity(L16 over, L16 under, L8 opacity) {
    return blendColor(over, under, std::uint16_t(opacity.l * 257));
}

} // namespace

template <class Pixel>
bool MaskedImage<Pixel>::resize(int width, int height) {
    if (color.width == width && color.height == height)
        return false;
    color.size(width, height);
    opacity.size(width, height);
    return true;
}

template <class Pixel>
void MaskedImage<Pixel>::clear(Pixel background) {
    color.fill(background);
    opacity.fill({0});
}

template <class Pixel>
void MaskedImage<Pixel>::blendInto(ImageRef<Pixel> layer, std::span<const Box> areas) const {
    for (const Box area : areas)
        for (int y = area.y1; y < area.y2; ++y) {
            const Pixel* painted = color.scanline(y);
            const L8* mask = opacity.scanline(y);
            Pixel* target = layer.scanline(y);
            for (int x = area.x1; x < area.x2; ++x)
                if (mask[x].l == 255)
                    target[x] = painted[x];
                else if (mask[x].l != 0)
                    target[x] = blendByOpacity(painted[x], target[x], mask[x]);
        }
}

template struct MaskedImage<RGBA>;
template struct MaskedImage<L16>;

// The flag goes up before the area is listed, or a draw could use the area up on the old painting.
void UIBufferedElement::setDirtyWhole(UILayer layer) {
    redrawPending_ = true;
    UIElement::setDirtyWhole(layer);
}

void UIBufferedElement::setDirty(Box rect, UILayer layer) {
    redrawPending_ = true;
    UIElement::setDirty(rect, layer);
}

void UIBufferedElementRaw::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const bool resized = buffer_.resize(width(), height());
    if (takeRedrawPending() || resized) {
        if (clearOnRedraw_ || resized)
            buffer_.clear(blankColor);
        onDrawBufferedRaw(buffer_.color, buffer_.opacity);
    }
    buffer_.blendInto(rawImage, areas);
}

void UIBufferedElementPBR::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                                     ImageRef<RGBA> materialLayer, std::span<const Box> areas) {
    const bool resized = diffuse_.resize(width(), height());
    depth_.resize(width(), height());
    material_.resize(width(), height());

    if (takeRedrawPending() || resized) {
        diffuse_.clear(blankDiffuse);
        depth_.clear(defaultDepth);
        material_.clear(blankMaterial);
        onDrawBufferedPBR(diffuse_.color, depth_.color, material_.color, diffuse_.opacity, depth_.opacity,
                          material_.opacity);
    }
    diffuse_.blendInto(diffuseLayer, areas);
    depth_.blendInto(depthLayer, areas);
    material_.blendInto(materialLayer, areas);
}

} // namespace zarvo
