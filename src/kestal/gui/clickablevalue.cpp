/*
 * Draws a dot that changes colour under the mouse, and writes a fixed value into its parameter on
 * a click.
 */
#include "kestal/gui/clickablevalue.h"

#include "zarvo/core/log.h"
#include "zarvo/graphics/draw.h"
#include "zarvo/widgets/discs.h"
#include "zarvo/widgets/gesture.h"

namespace kestal {

using namespace zarvo;

UIClickableValue::UIClickableValue(UIContext& context, FloatParameter& parameter, float targetValue,
                                   DotShape shape)
    : UIElement(context, flagPBR), param_(parameter), targetValue_(targetValue), shape_(shape) {}

// Ignores the position, the button and double clicks, so any click that arrives writes the target.
Click UIClickableValue::onMouseClick(int, int, MouseButton, bool, MouseState) {
    context().stopDragging();
    editPlainValue(param_, targetValue_);
    return Click::startDrag;
}

void UIClickableValue::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16>, ImageRef<RGBA>,
                                 std::span<const Box> areas) {
    if (onlyWhenHovered && !isHovered())
        return;
    const RGBA shown = isHovered() ? colorHovered : color;
    // The centre is in pixel indices: a width of 7 gives 3, the middle pixel, and 8 gives 3.5,
    // between two.
    const float x = float(width() - 1) / 2, y = float(height() - 1) / 2;
    switch (shape_) {
    case DotShape::disc: blendDisc(diffuseLayer, areas, {x, y, radius - 1, radius, intensity}, shown); break;
    // The cropped image starts at the area's corner, so the square is shifted by it: edges at 0
    // and 6 become -2 and 4 for an area that starts at 2.
    case DotShape::square:
        for (const Box area : areas)
            aaFillRectFloat(diffuseLayer.crop(area.intersection(diffuseLayer.bounds())),
                            x - radius - float(area.x1), y - radius - float(area.y1),
                            x + radius - float(area.x1), y + radius - float(area.y1), shown, intensity);
        break;
    default: fatalError("A clickable value has an unknown shape");
    }
}

} // namespace kestal
