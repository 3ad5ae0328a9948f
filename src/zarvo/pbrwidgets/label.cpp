/*
 * Draws the label's line of text centred in the element and, while it is clickable, adds a glow
 * that follows the mouse and opens its URL on a click.
 */
#include "zarvo/pbrwidgets/label.h"

#include "zarvo/core/browse.h"
#include "zarvo/widgets/painting.h"

namespace zarvo {

UILabel::UILabel(UIContext& context, const Font& font, std::string_view text)
    : UIElement(context, flagPBR | flagAnimated), font_(&font), text_(text) {}

Click UILabel::onMouseClick(int, int, MouseButton, bool, MouseState) {
    if (!clickable)
        return Click::notHandled;
    browseNoGC(targetURL);
    return Click::startDrag;
}

void UILabel::repaintLink() {
    // Without the link the glow stays 0, so these events change nothing to draw.
    if (clickable)
        setDirtyWhole();
}

// A drag glows at 80 only while the label is not hovered, since hover is tested first.
int UILabel::linkGlow() const {
    constexpr int hoveredGlow = 40, draggedGlow = 80;
    return !clickable ? 0 : isHovered() ? hoveredGlow : isDragged() ? draggedGlow : 0;
}

void UILabel::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16>, ImageRef<RGBA>,
                        std::span<const Box> areas) {
    const TextStyle style{*font_, textSize_, letterSpacing_, withMoreGlow(textColor_, linkGlow())};
    fillTextInAreas(diffuseLayer, areas, text_, style, float(width()) / 2, float(height()) / 2);
}

} // namespace zarvo
