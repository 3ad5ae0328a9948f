/*
 * While the condition is false, replaces four of the slider's colours for the length of one
 * base-class draw; a click forces the condition.
 */
#include "kestal/gui/condslider.h"

#include "kestal/gui/disabledlook.h"

namespace kestal {

using namespace zarvo;

Click UICondSlider::onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) {
    UISlider::onMouseClick(x, y, button, doubleClick, mouseState);
    condLogic.forceEnable();
    // The base class's answer is dropped, so a click that arrives here starts a drag whatever it
    // was.
    return Click::startDrag;
}

void UICondSlider::onDrawBufferedPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                                     ImageRef<L8> diffuseOpacity, ImageRef<L8> depthOpacity,
                                     ImageRef<L8> materialOpacity) {
    // Has to be a named local that outlives the base draw, since its destructor restores the
    // colours.
    const SwappedColors look(
        condLogic.isFalse(),
        {{&unlitTrailDiffuse, greyOut ? greyOf(unlitTrailDiffuse) : disabledUnlitTrail},
         {&litTrailDiffuse, greyOut ? greyOf(litTrailDiffuse) : disabledLitTrail},
         {&litTrailDiffuseAlt, greyOut ? greyOf(litTrailDiffuseAlt) : disabledLitTrailAlt},
         {&handleDiffuse, greyOut ? greyOf(handleDiffuse) : disabledHandleDiffuse}});
    UISlider::onDrawBufferedPBR(diffuse, depth, material, diffuseOpacity, depthOpacity, materialOpacity);
}

} // namespace kestal
