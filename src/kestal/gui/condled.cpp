/*
 * Fills each given area of the diffuse layer with one of two flat colours, evaluating the
 * condition afresh at every draw.
 */
#include "kestal/gui/condled.h"

#include "zarvo/widgets/painting.h"

namespace kestal {

using namespace zarvo;

void UICondLED::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16>, ImageRef<RGBA>,
                          std::span<const Box> areas) {
    const RGBA color = condLogic.isTrue() ? litColor : unlitColor;
    for (const Box area : areas)
        fillBox(diffuseLayer, area, color);
}

} // namespace kestal
