/*
 * Shows a stretched picture whose glow eases between its strength at rest and under the mouse, and
 * opens the URL on a click. reflow prepares the scaled copy that onDrawPBR blends, and onAnimate
 * moves the value that sets the glow.
 */
#include "zarvo/pbrwidgets/logo.h"

#include "zarvo/core/browse.h"
#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/pictures.h"

namespace zarvo {

UILogo::UILogo(UIContext& context, OwnedImage<RGBA> logo)
    : UIElement(context, flagPBR | flagAnimated), logoImage_(std::move(logo)) {}

void UILogo::reflow() {
    // Scaling starts from the untouched original, so repeated resizing does not add up losses.
    fitPicture(resizedLogo_, logoImage_, width(), height(), resampling::channels);
}

Click UILogo::onMouseClick(int, int, MouseButton, bool, MouseState) {
    if (targetURL.empty())
        return Click::notHandled;
    browseNoGC(targetURL);
    return Click::startDrag;
}

void UILogo::onAnimate(double dt, double) {
    if (animation_.approach(isDragged() || isHovered(), dt, animationTimeConstant))
        setDirtyWhole();
}

void UILogo::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16>, ImageRef<RGBA>,
                       std::span<const Box> areas) {
    blendStraight(diffuseLayer, resizedLogo_, areas);

    const int glow = roundToInt(std::lerp(float(emissiveOff), float(emissiveOn), animation_.value()));
    forEachPixel(areas, [&](int x, int y) {
        std::uint8_t& emissive = diffuseLayer(x, y).a;
        // Reads the alpha that the blend above left: 255 at glow 40 gives (10200 + 128) / 256 =
        // 40, before the default is added.
        emissive = saturateByte((emissive * glow + 128) / 256 + defaultEmissive);
    });
}

} // namespace zarvo
